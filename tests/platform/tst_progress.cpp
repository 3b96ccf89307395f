#include "platform/ProgressWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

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

    // Between two steps, the windows repaint and a "Cancelar" is heard while the bar stays where
    // the last step left it.
    void breatheBetweenSteps()
    {
        ProgressWindow p(QStringLiteral("Exportando a PDF..."));
        QVERIFY(p.advance(3, 10));
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(5);
        const QDeadlineTimer bound(5000);
        while (!p.window() && !bound.hasExpired()) {
            QThread::msleep(20);
            QVERIFY(p.breathe());
        }
        QVERIFY(p.window());
        QVERIFY(ticks > 0);
        const auto *bar = p.window()->findChild<QProgressBar *>(QStringLiteral("barraProgreso"));
        QCOMPARE(bar->value(), 300);
        QTimer::singleShot(0, p.window(), [&p] {
            QTest::mouseClick(
                p.window()->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
        });
        for (int i = 0; i < 20 && p.breathe(); ++i)
            QThread::msleep(20);
        QVERIFY(p.canceled());
        QVERIFY(!p.breathe());
        QCOMPARE(bar->value(), 300);
    }

    // Work set aside runs on another thread while this one goes on turning: this work lasts until a
    // timer of the window's thread has fired a few times and the work's window has come up (and,
    // for "Cancelar", been answered), so it ends only if the window's thread turned meanwhile.
    void workAsideLeavesTheWindowsLive_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to its end") << false;
        QTest::newRow("Cancelar") << true;
    }

    void workAsideLeavesTheWindowsLive()
    {
        QFETCH(bool, cancel);
        QThread *worker = nullptr;
        QSemaphore turned;
        int ticks = 0;
        bool shown = false;
        bool released = false;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            auto *w = qobject_cast<QWidget *>(QApplication::activeModalWidget());
            if (w && !shown) {
                shown = true;
                if (cancel)
                    QTest::mouseClick(
                        w->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
            }
            if (ticks >= 5 && shown && !released) {
                released = true;
                turned.release();
            }
        });
        tick.start(10);
        bool heard = false;
        const bool done = ProgressWindow::aside(QStringLiteral("Leyendo..."), [&] {
            worker = QThread::currentThread();
            // The bound only keeps a stopped window from holding the test for ever.
            heard = turned.tryAcquire(1, 120000);
        });
        tick.stop();
        QVERIFY(worker && worker != QThread::currentThread());
        QVERIFY2(heard, qPrintable(QStringLiteral("%1 turns of the window's thread").arg(ticks)));
        QVERIFY(shown);
        QCOMPARE(done, !cancel);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void workAsideThrowsHere()
    {
        bool thrown = false;
        try {
            ProgressWindow::aside(QStringLiteral("Leyendo..."), [] { throw std::bad_alloc(); });
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        QVERIFY(thrown);
    }

    // Work aside gives way to the window's thread: its thread runs nicer, so a busy machine (or
    // the work's own other threads) serves the window first. The window's thread stays as it is.
    void workAsideGivesWayToTheWindow()
    {
        errno = 0;
        const int window = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
        QCOMPARE(errno, 0);
        int aside = window;
        QVERIFY(ProgressWindow::aside(QStringLiteral("Leyendo..."),
            [&aside] { aside = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))); }));
        // (A program started at the niceness ceiling has no room to give.)
        QVERIFY2(aside > window || window == 19,
            qPrintable(QStringLiteral("%1 against %2").arg(aside).arg(window)));
        QCOMPARE(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), window);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
