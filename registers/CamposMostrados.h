#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class FlexGrid;
class QWidget;

// What a register's record fields remember between two rows shown: whether the code is writing
// them (an edit signal then is not the user's), which columns the user changed since the row was
// shown, and whether that row could not be shown. An edit of a row that could not be shown keeps
// the stored value of every field the user did not change (conservaLoNoMostrado in each register).
class CamposMostrados : public QObject
{
    Q_OBJECT
public:
    explicit CamposMostrados(QObject *parent);

    // The row loader: row r of the grid in the fields; row 0, or a row intentaMostrar refuses,
    // goes to sinFila instead.
    void mostrar(const FlexGrid &grid, int r);
    bool filaOculta() const { return m_filaOculta; }
    // Every field emptied (as a new record starts), and every field locked or unlocked.
    virtual void vaciar() = 0;
    virtual void bloquear(bool bloqueado) = 0;

protected:
    // Row r (r > 0) in the fields; false when one of its values cannot be shown.
    virtual bool intentaMostrar(const FlexGrid &grid, int r) = 0;
    // No row to show (r == 0) or row r could not be shown: the fields as the register leaves them.
    virtual void sinFila(int r) = 0;

    // Counts every edit of `w` as the user's change of `columna`, unless the code is writing.
    void vigilar(QWidget *w, const QString &columna);
    void tocado(const QString &columna);
    bool tocadoPorUsuario(const QString &columna) const { return m_tocados.contains(columna); }

    bool m_cargando = false; // the fields are being written by code, not typed

private:
    bool m_filaOculta = false; // the last row could not be shown
    QSet<QString> m_tocados; // columns the user changed
};
