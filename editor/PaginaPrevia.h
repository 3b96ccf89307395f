#pragma once

#include <QWidget>
#include <functional>

// One page picture of the print preview: white, drawn by its owner only when it is shown, so
// a long document costs one page's drawing at a time and nothing is kept between paints.
class PaginaPrevia : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaPrevia(QWidget *parent = nullptr);

    // Called by every paint, with a painter on this picture.
    void setPintor(std::function<void(QPainter &)> pintor) { m_pintor = std::move(pintor); }

signals:
    // A mouse button released over the picture, at x, y pixels inside it.
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(QPainter &)> m_pintor;
};
