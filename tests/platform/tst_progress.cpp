#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtTest>

// The window of a long operation: only for operations that last, what they are doing and how far
// they are, and a "Cancelar" that the operation hears at its next step.
class TestProgress : public QObject
{
    Q_OBJECT

    // Runs an operation of `steps` steps of `stepMs` each; `during` acts on the window once it is up.
    static int run(
        ProgressWindow &p, int steps, int stepMs, const std::function<void(QWidget *)> &during = {})
    {
        bool acted = false;
        for (int i = 0; i < steps; ++i) {
            QThread::msleep(stepMs);
            if (!p.advance(i + 1, steps, i == steps * 3 / 4 ? QStringLiteral("Casi al final") : QString()))
                return i + 1;
            if (during && p.window() && !acted) {
                acted = true;
                during(p.window());
            }
        }
        return steps;
    }

private slots:
    void quickOperationShowsNothing()
    {
        ProgressWindow p(QStringLiteral("Trabajando..."));
        QCOMPARE(run(p, 5, 10), 5);
        QVERIFY(!p.window());
        QVERIFY(!p.canceled());
    }

    void longOperationShowsWhatAndHowFar()
    {
        QWidget owner;
        owner.show();
        ProgressWindow p(QStringLiteral("Generando la comunicación..."), &owner);
        QString first;
        bool modal = false;
        QCOMPARE(run(p, 40, 20,
                     [&](QWidget *w) {
                         first = w->findChild<QLabel *>(QStringLiteral("lblProgreso"))->text();
                         modal = QApplication::activeModalWidget() == w;
                     }),
            40);
        QVERIFY(p.window());
        QCOMPARE(first, QStringLiteral("Generando la comunicación..."));
        QVERIFY(modal);
        QCOMPARE(p.window()->windowTitle(), QStringLiteral("Astrevia"));
        QCOMPARE(p.window()->findChild<QLabel *>(QStringLiteral("lblProgreso"))->text(),
            QStringLiteral("Casi al final"));
        const auto *bar = p.window()->findChild<QProgressBar *>(QStringLiteral("barraProgreso"));
        QVERIFY(bar->value() > 900);
        QCOMPARE(bar->accessibleName(), QStringLiteral("Progreso"));
    }

    void cancelStopsAtTheNextStep_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancelar") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
    }

    void cancelStopsAtTheNextStep()
    {
        QFETCH(QString, how);
        ProgressWindow p(QStringLiteral("Exportando..."));
        const int steps = run(p, 500, 20, [&](QWidget *w) {
            QTimer::singleShot(0, w, [w, how] {
                if (how == QLatin1String("button"))
                    QTest::mouseClick(
                        w->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
                else if (how == QLatin1String("escape"))
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    w->close();
            });
        });
        QVERIFY2(steps < 100, qPrintable(QString::number(steps)));
        QVERIFY(p.canceled());
        QVERIFY(!p.advance(1, 1));
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
