/*
 * Drives the editor's long commands (preview, print, PDF export and PDF preview) through a
 * fixture, and checks what their progress reports and what a cancel leaves behind. Progresos
 * replaces the editor's progress factory with one that hands out scripted progresses. Each script
 * is wrapped in Reenvio, so it outlives the editor's handle and can be inspected once the command
 * returns. Each test writes or loads a document, primes the fixture's prompter with a file choice
 * and triggers a menu action. It then checks files, prompts, preview openings and the document's
 * text. cleanup clears the preview's modal runner, so no later preview calls a lambda whose
 * captured locals are gone.
 */
#include "EditorFixture.h"

#include "editor/ProgresoEditor.h"
#include "editor/frmPrevisualizarImpresion.h"
#include "platform/ProgressWindow.h"
#include "platform/tx/TxDocument.h"
#include "tests/support/DocumentosLargos.h"
#include "tests/support/ProgresoGuion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Content for the tests that need a short document; the expected "página 3 de 3" steps and the
// three-page PDF check follow from its three entries.
const QStringList tresPaginas
    = {QStringLiteral("Página uno"), QStringLiteral("Página dos"), QStringLiteral("Página tres")};

// Every progress the editor asks for is a script; the one that says `cancelIn` first cancels at
// its step `cancelAt`. The scripts stay here to be looked at.
struct Progresos
{
    // Text of the progress whose script cancels, compared with the text the editor passes to the
    // factory.
    QString cancelIn;
    // Step handed to the script of each matching progress; every other progress gets 0.
    int cancelAt = 0;
    // Raw pointers to every script, in creation order; they stay valid because Reenvio::guardados
    // holds a shared owner for each one.
    QList<ProgresoGuion *> creados;
    // What each progress was created to say, in the same order as creados.
    QStringList textos;

    Progresos()
    {
        // The factory runs once per progress the editor asks for and captures this, so it must not
        // outlive the object; the destructor clears it.
        ProgresoEditor::setFabrica([this](const QString &doing) {
            // Only a progress whose text equals cancelIn gets cancelAt; if several progresses
            // share that text, each of them gets it.
            auto p = std::make_unique<ProgresoGuion>(doing == cancelIn ? cancelAt : 0);
            creados << p.get();
            textos << doing;
            // The editor owns the wrapper, not the script, so destroying its progress leaves the
            // script readable.
            return std::unique_ptr<Progress>(new Reenvio(std::move(p)));
        });
    }
    ~Progresos() { ProgresoEditor::setFabrica({}); }

    // Keeps the script alive after the editor lets its progress go.
    class Reenvio : public Progress
    {
    public:
        // Turns the unique owner into a shared one and stores a copy in guardados, so the script
        // outlives this wrapper.
        explicit Reenvio(std::unique_ptr<ProgresoGuion> p)
            : m_p(std::move(p))
        {
            guardados().push_back(m_p);
        }
        // The script's answer goes back to the editor as is, so a scripted cancel reaches the
        // command through here.
        bool advance(qint64 done, qint64 total, const QString &doing) override
        {
            return m_p->advance(done, total, doing);
        }
        bool canceled() const override { return m_p->canceled(); }
        // A function-local static that is never cleared: scripts from every earlier row stay alive
        // for the whole run, so no pointer in creados dangles.
        static std::vector<std::shared_ptr<ProgresoGuion>> &guardados()
        {
            static std::vector<std::shared_ptr<ProgresoGuion>> all;
            return all;
        }

    private:
        std::shared_ptr<ProgresoGuion> m_p;
    };
};

} // namespace

// The editor's long commands say what they do and how far they are, and "Cancelar" leaves no
// trace: no file, no preview, nothing printed, the document as it was.
class TestEditorProgress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cancelLeavesNothing_data();
    void cancelLeavesNothing();
    void progressSaysWhatAndHowFar_data();
    void progressSaysWhatAndHowFar();
    void cancelFromTheProgressWindow();
    void previewOpensBeforeTheLastPagesAreLaidOut();

private:
    // Shared by all test functions. cancelLeavesNothing requires it to be empty, which holds
    // because QtTest runs slots in declaration order, before progressSaysWhatAndHowFar writes
    // completo.pdf here.
    QTemporaryDir m_dir;
    // Rebuilt in init and dropped in cleanup, which QtTest calls around each data row, so recorded
    // openings never carry over.
    std::unique_ptr<AperturasRegistradas> m_opened;
};

void TestEditorProgress::init() { m_opened = std::make_unique<AperturasRegistradas>(); }

void TestEditorProgress::cleanup()
{
    m_opened.reset();
    frmPrevisualizarImpresion::setModalRunner({});
}

// Each row names the menu action, the progress text whose script cancels and the step it cancels
// at.
void TestEditorProgress::cancelLeavesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("cancelIn");
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("preview, laying out") << "mnuVistaPreliminar"
                                         << "Preparando la vista preliminar..." << 1;
    QTest::newRow("print, laying out") << "mnuImprimir"
                                       << "Preparando la impresión..." << 1;
    QTest::newRow("print, first sheet") << "mnuImprimir"
                                        << "Imprimiendo..." << 1;
    QTest::newRow("print, second sheet") << "mnuImprimir"
                                         << "Imprimiendo..." << 2;
    // Opens the preview first, and the runner clicks its print button, so the cancel lands in the
    // print started from inside the preview.
    QTest::newRow("print from the preview") << "btnPrint"
                                            << "Imprimiendo..." << 3;
    QTest::newRow("export PDF, laying out") << "mnuExportarPDF"
                                            << "Exportando a PDF..." << 1;
    QTest::newRow("export PDF, third page") << "mnuExportarPDF"
                                            << "Exportando a PDF..." << 4;
    QTest::newRow("PDF preview, laying out") << "mnuPrevisualizarPDF"
                                             << "Preparando el PDF..." << 1;
    QTest::newRow("PDF preview, last page") << "mnuPrevisualizarPDF"
                                            << "Preparando el PDF..." << 5;
}

void TestEditorProgress::cancelLeavesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, cancelIn);
    QFETCH(int, cancelAt);
    EditorFixture f;
    f.modulo->IncluirIndice = true;
    f.escribirPaginas(tresPaginas);
    // Snapshot compared at the end: a cancel must leave the document's text unchanged.
    const QString before = f.doc()->text();
    const QString pdf = m_dir.filePath(QStringLiteral("salida.pdf"));
    // A file left by an earlier row would make the absence check below meaningless.
    QFile::remove(pdf);
    // The PDF preview writes into the fixture's folder, not m_dir, so that path is checked for
    // absence too.
    const QString prev = f.folder.file(QStringLiteral("prev.pdf"));
    f.prompter.chooseFile(pdf);
    // Points printing at the same file, so a print that went through would also leave pdf behind.
    PrintScript script;
    script.output = pdf;
    Progresos progresos;
    progresos.cancelIn = cancelIn;
    progresos.cancelAt = cancelAt;
    int previews = 0;
    // Counts modal runs of the preview; for btnPrint it clicks print from inside, which starts the
    // printing progress that cancels.
    frmPrevisualizarImpresion::setModalRunner([&](frmPrevisualizarImpresion &p) {
        ++previews;
        if (command == QLatin1String("btnPrint"))
            p.btnPrint->click();
    });

    // The btnPrint row reaches printing through the preview, so it triggers mnuVistaPreliminar
    // instead.
    f.editor()
        .menuItem(command == QLatin1String("btnPrint") ? QStringLiteral("mnuVistaPreliminar") : command)
        ->trigger();

    // The cancelling progress must have been created, otherwise the row would cancel nothing and
    // prove nothing.
    QVERIFY(progresos.textos.contains(cancelIn));
    // Checked across every script, since the btnPrint row creates a preview progress before the
    // printing one.
    bool canceled = false;
    for (const ProgresoGuion *p : progresos.creados)
        canceled = canceled || p->canceled();
    QVERIFY(canceled);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!QFile::exists(prev));
    // Nothing at all, hidden files included, may remain in the output folder.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Only the btnPrint row shows the preview, from which it prints; a cancelled preview layout
    // must never open it.
    QCOMPARE(previews, command == QLatin1String("btnPrint") ? 1 : 0);
    QVERIFY(m_opened->abiertos.isEmpty());
    // No prompt may follow a cancel; on failure the message lists the texts that were shown.
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.texts().join(QLatin1Char('\n'))));
    QCOMPARE(f.doc()->text(), before);
}

// Each row gives the command, the text of its first progress and the text of its last per-page
// step.
void TestEditorProgress::progressSaysWhatAndHowFar_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("lastStep");
    QTest::newRow("export PDF") << "mnuExportarPDF"
                                << "Exportando a PDF..."
                                << "Exportando a PDF: página 3 de 3";
    // The PDF preview starts with its own text, but its page steps read as an export.
    QTest::newRow("PDF preview") << "mnuPrevisualizarPDF"
                                 << "Preparando el PDF..."
                                 << "Exportando a PDF: página 3 de 3";
    QTest::newRow("print") << "mnuImprimir"
                           << "Preparando la impresión..."
                           << "Imprimiendo: página 3 de 3";
}

void TestEditorProgress::progressSaysWhatAndHowFar()
{
    QFETCH(QString, command);
    QFETCH(QString, first);
    QFETCH(QString, lastStep);
    EditorFixture f;
    f.escribirPaginas(tresPaginas);
    const QString pdf = m_dir.filePath(QStringLiteral("completo.pdf"));
    QFile::remove(pdf);
    f.prompter.chooseFile(pdf);
    PrintScript script;
    script.output = pdf;
    Progresos progresos;
    f.editor().menuItem(command)->trigger();

    QVERIFY(!progresos.textos.isEmpty());
    QCOMPARE(progresos.textos.first(), first);
    // Steps of every progress are gathered, since one command can ask for several.
    QList<ProgresoGuion::Paso> pasos;
    for (const ProgresoGuion *p : progresos.creados)
        pasos += p->pasos;
    // Only the per-page steps: at least three for three pages, and their done values must never go
    // backwards.
    const QList<ProgresoGuion::Paso> paginas = [&] {
        QList<ProgresoGuion::Paso> found;
        for (const ProgresoGuion::Paso &p : pasos) {
            if (p.doing.contains(QStringLiteral(": página")))
                found << p;
        }
        return found;
    }();
    QVERIFY(paginas.size() >= 3);
    for (int i = 1; i < paginas.size(); ++i)
        QVERIFY(paginas[i].done >= paginas[i - 1].done);
    QCOMPARE(paginas.last().doing, lastStep);
    // The last page step reports completion, done equal to total.
    QCOMPARE(paginas.last().done, paginas.last().total);
    QVERIFY(f.prompter.shown.isEmpty());
    // The PDF preview writes prev.pdf in the fixture's folder; the other commands write where the
    // prompter's file choice points.
    const QString written
        = command == QLatin1String("mnuPrevisualizarPDF") ? f.folder.file(QStringLiteral("prev.pdf")) : pdf;
    // Exactly three pages, one per entry in tresPaginas.
    QCOMPARE(paginasPdf(written), 3);
}

// The real progress window comes up over a long export, and its "Cancelar" stops it at once: the
// export asks the window nothing more once it has been cancelled, and leaves nothing.
void TestEditorProgress::cancelFromTheProgressWindow()
{
    EditorFixture f;
    // A long table document, so the export is still running when the poll finds its progress
    // window.
    QVERIFY(f.doc()->loadFromMemory(DocumentosLargos::tablesRtf(500, 18), TxCodecs::Rtf, false));
    f.editor().show();
    const QString before = f.doc()->text();
    // A folder of its own, which must stay empty.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("larga.pdf"));
    f.prompter.chooseFile(pdf);
    // The program's own window, counting what it is asked after its "Cancelar".
    class Contada : public Progress
    {
    public:
        // Wraps a real ProgressWindow, so the click goes to its actual button, and counts every
        // call made to it after it was cancelled.
        Contada(const QString &doing, QWidget *parent, int *tras)
            : m_ventana(doing, parent)
            , m_tras(tras)
        {
        }
        bool advance(qint64 done, qint64 total, const QString &doing) override
        {
            contar();
            return m_ventana.advance(done, total, doing);
        }
        bool breathe() override
        {
            contar();
            return m_ventana.breathe();
        }
        bool canceled() const override { return m_ventana.canceled(); }

    private:
        // Counts a call only once the window reports cancelled, so calls made before the click do
        // not count.
        void contar()
        {
            if (m_ventana.canceled())
                ++*m_tras;
        }
        ProgressWindow m_ventana;
        int *m_tras;
    };
    int preguntasTrasCancelar = 0;
    // Captures f and the counter by reference; it is cleared right after the trigger, so it never
    // outlives them.
    ProgresoEditor::setFabrica([&](const QString &doing) -> std::unique_ptr<Progress> {
        return std::make_unique<Contada>(doing, &f.editor(), &preguntasTrasCancelar);
    });
    bool pulsado = false;
    // The timer can only fire while the export lets events through, so pulsado being true also
    // shows that the export processes events.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("ProgressWindow") || !w->isVisible())
                continue;
            // Stopped before the click, so only one click is sent even if the timer fires again
            // while it is handled.
            poll.stop();
            pulsado = true;
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
        }
    });
    poll.start();
    f.editor().menuItem(QStringLiteral("mnuExportarPDF"))->trigger();
    // Both are cleared before any check, so a failing QVERIFY leaves no timer or factory tied to
    // this stack frame.
    poll.stop();
    ProgresoEditor::setFabrica({});

    QVERIFY(pulsado);
    // Zero means that after Cancelar the export never called advance or breathe again.
    QCOMPARE(preguntasTrasCancelar, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(f.prompter.shown.isEmpty());
    QCOMPARE(f.doc()->text(), before);
    // No visible progress window may remain once the command returns.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("ProgressWindow") || !w->isVisible());
}

// With the page count known (the status bar's count), the preview opens once its first pages are
// laid out, saying how many there are; it lays out the rest while it is open.
void TestEditorProgress::previewOpensBeforeTheLastPagesAreLaidOut()
{
    EditorFixture f;
    QVERIFY(f.doc()->loadFromMemory(DocumentosLargos::tablesRtf(320, 18), TxCodecs::Rtf, false));
    QSignalSpy counted(f.doc(), &TxDocument::pagesReady);
    // pageCountSoon is negative until a count is known; pagesReady announces it, and the test
    // waits up to a minute for it.
    if (f.doc()->pageCountSoon() < 0)
        QVERIFY(counted.wait(60000));
    const int pages = f.doc()->pageCountSoon();
    // More than two pages, so some are left to lay out after the window opens and there is a
    // second page to step to.
    QVERIFY(pages > 2);
    Progresos progresos;
    QString label;
    // Starts true, so the final check fails if the preview never opened.
    bool laidOutAtOpening = true;
    frmPrevisualizarImpresion::setModalRunner([&](frmPrevisualizarImpresion &p) {
        label = p.lblPage->text();
        // Read before the wait below: at opening, the layout must still be incomplete.
        laidOutAtOpening = f.doc()->pagesLaidOut();
        // The rest is laid out between events while the preview is open.
        QTRY_VERIFY_WITH_TIMEOUT(f.doc()->pagesLaidOut(), 60000);
        // Steps to page 2 after full layout; the label must still give the same total.
        p.btnNext->click();
        label += QLatin1Char('|') + p.lblPage->text();
    });
    f.editor().menuItem(QStringLiteral("mnuVistaPreliminar"))->trigger();

    // Only the preview's own progress is created; the layout done after opening asks for none.
    QCOMPARE(progresos.textos, QStringList {QStringLiteral("Preparando la vista preliminar...")});
    // Compared with the script's step count, so that count is also exactly one.
    QCOMPARE(progresos.creados[0]->pasos.size(), 1); // one piece before the window opened
    QCOMPARE(label, QStringLiteral("Página 1 de %1|Página 2 de %1").arg(pages));
    QVERIFY(!laidOutAtOpening);
    ProgresoGuion after;
    // A fresh script handed to pager now must record no step, since every page is already laid
    // out.
    QVERIFY(f.doc()->pager(after));
    QVERIFY(after.pasos.isEmpty());
}

QTEST_MAIN(TestEditorProgress)
#include "tst_editorprogress.moc"
