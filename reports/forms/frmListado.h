#pragma once

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QRect>
#include <QStringList>

class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// A small modal dialog where the user marks one or more entries of a list, optionally with a
// date interval, and accepts or cancels. The caller fills List1 with the texts and List2 (hidden)
// with their keys at the same positions, may call MostrarFechas, runs exec() and reads Tag():
// "1" once the user has accepted, "0" from creation on (the close box puts it back to "0").
class frmListado : public QDialog
{
    Q_OBJECT

public:
    explicit frmListado(QWidget *parent = nullptr);

    // Adds an entry and its key at the same position of List1 and List2.
    void anyadir(const QString &texto, const QString &clave);

    QString Tag() const { return m_tag; }
    // Entry 0 is always empty; the marked entries follow from index 1 in list order, so with
    // nothing marked the result is the single empty entry.
    QStringList GetSeleccionados() const;
    QStringList GetSeleccionados2() const;
    // Shows the date interval in place of the button row and moves the buttons below it; each
    // call grows the dialog once more.
    void MostrarFechas(
        const QString &Texto01, const QDate &Fecha01, const QString &Texto02, const QDate &Fecha02);

    // Where a control stands, in twips of the dialog's client area (its container's for the
    // controls of the date frame); the dialog itself under its own object name.
    QRect posicionTwips(const QString &objectName) const;

    QLabel *Label1;
    QListWidget *List1;
    QListWidget *List2;
    QPushButton *btnTodos;
    QPushButton *btnNinguno;
    QPushButton *BtnAceptar;
    QPushButton *BtnCancelar;
    QGroupBox *Frame1;
    QLabel *Label2;
    QDateEdit *DTPicker1;
    QLabel *Label3;
    QDateEdit *DTPicker2;

public slots:
    void reject() override; // Escape: as "Cancelar"

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void btnTodos_Click();
    void btnNinguno_Click();
    void BtnAceptar_Click();
    void BtnCancelar_Click();
    void marcarTodos(bool marcado);
    QStringList seleccion(const QListWidget *origen) const;
    void colocar(QWidget *w, const QRect &twips);
    void moverTop(QWidget *w, int top);
    void ponerAlto(int altoTwips);

    QString m_tag = QStringLiteral("0");
    QHash<QWidget *, QRect> m_twips;
    int m_anchoTwips = 4680;
    int m_altoTwips = 3525;
};
