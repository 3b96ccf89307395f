/*
 * Measures LibreOffice for comparison, either as a headless PDF conversion or as Writer opening a
 * document in a window. Each run first converts a one-line RTF to build a fresh profile in a
 * temporary folder, so the measured start is warm. While soffice runs, its memory is polled by
 * summing VmRSS over its whole process tree from /proc, keeping the largest sample, and its wall
 * time comes from a timer started just before it. openInWriter needs writerUnavailable to be
 * empty, watches for the document's window by its title through xdotool, and then ends the whole
 * tree.
 */
#include "BenchSoffice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <map>

namespace {

// Resident kilobytes of `root` and of every process descending from it, read from /proc.
long treeKilobytes(qint64 root)
{
    // parentOf maps each pid to its parent and rss maps each pid to its VmRSS in kilobytes, both
    // filled in a single pass over /proc.
    std::map<qint64, qint64> parentOf;
    std::map<qint64, long> rss;
    const QStringList pids = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : pids) {
        bool numeric = false;
        const qint64 pid = name.toLongLong(&numeric);
        // Non-numeric entries such as "self" or "sys" are skipped.
        if (!numeric)
            continue;
        QFile status("/proc/" + name + "/status");
        // A process that exits between the listing and this open is simply left out.
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        // A line reads like "VmRSS:    12345 kB"; the first token after the label is the
        // kilobytes.
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith("PPid:"))
                parentOf[pid] = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                rss[pid] = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    long total = 0;
    for (const auto &[pid, kb] : rss) {
        // Climbs from each pid towards pid 1, and counts it once an ancestor (or the pid itself)
        // is root. An unknown parent sets p to 0 and ends the climb. Example: 500 → 400 → 300 with
        // root 300 adds pid 500's kilobytes.
        for (qint64 p = pid; p > 1; p = parentOf.count(p) ? parentOf[p] : 0) {
            if (p == root) {
                total += kb;
                break;
            }
        }
    }
    return total;
}

int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The negative lookahead keeps "/Type /Pages" page-tree nodes out of the count, so only page
    // objects are counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

bool run(const QString &profile, const QString &input, const QString &outDir, BenchSoffice::Result &result)
{
    QProcess process;
    process.setProgram(BenchSoffice::program());
    // The profile is passed as a file URL, so the run uses the temporary folder's profile rather
    // than the user's own.
    process.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless",
        "--convert-to", "pdf", "--outdir", outDir, input});
    // Both channels are merged, so whatever soffice prints on either one reaches result.error on
    // failure.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted()) {
        result.error = QStringLiteral("no se puede arrancar soffice");
        return false;
    }
    long peak = 0;
    // Memory is sampled once per 25 ms wait, so the peak is the largest of those samples.
    while (!process.waitForFinished(25))
        peak = std::max(peak, treeKilobytes(process.processId()));
    // Nanoseconds over 1e6 keep a fraction: 1 234 567 890 ns gives 1234.57 ms.
    result.milliseconds = timer.nsecsElapsed() / 1e6;
    result.peakKilobytes = peak;
    // The PDF takes the input's complete base name: "obra.v2.rtf" gives "obra.v2.pdf" in outDir.
    const QString pdf = outDir + "/" + QFileInfo(input).completeBaseName() + ".pdf";
    // A crash, a nonzero exit code or a missing PDF all count as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFile::exists(pdf)) {
        result.error = QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    result.pages = pdfPages(pdf);
    return true;
}

// A first conversion of a one-line document makes the profile, so that the measured run is a
// warm start.
bool startProfile(const QTemporaryDir &dir, const QString &profile, BenchSoffice::Result &result)
{
    const QString warmUp = dir.filePath("arranque.rtf");
    QFile small(warmUp);
    if (!small.open(QIODevice::WriteOnly) || small.write("{\\rtf1\\ansi Arranque\\par}") < 0) {
        result.error = QStringLiteral("no se puede escribir en la carpeta temporal");
        return false;
    }
    small.close();
    BenchSoffice::Result ignored;
    // The warm-up's own result is discarded; only failing to write the RTF makes startProfile
    // fail.
    run(profile, warmUp, dir.path(), ignored);
    return true;
}

// The LibreOffice window that shows `title`, found with xdotool (its id, empty while there is none).
QByteArray windowNamed(const QString &title)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), title});
    search.waitForFinished(5000);
    // xdotool prints one window id per line, so empty output after trimming means no matching
    // window yet.
    return search.readAllStandardOutput().trimmed();
}

void endTree(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // soffice hands over to soffice.bin, its child: end the whole group of descendants.
    QProcess::execute(QStringLiteral("pkill"),
        {QStringLiteral("-TERM"), QStringLiteral("-P"), QString::number(process.processId())});
    // After pkill has signalled the launcher's children, the launcher itself is terminated, and
    // killed if it has not finished within 10 s.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}

QString BenchSoffice::writerUnavailable()
{
    if (program().isEmpty())
        return QStringLiteral("LibreOffice no está instalado");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no hay pantalla (DISPLAY); use xvfb-run -a");
    // The packages without a user interface (libreoffice-*-nogui) carry no window module: Writer
    // would never show the document, and the run would wait for nothing.
    const QDir programDir = QFileInfo(QFileInfo(program()).canonicalFilePath()).dir();
    // canonicalFilePath resolves links such as one on PATH to the install folder, where the
    // libvclplug_* window modules are looked for.
    if (programDir.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty())
        return QStringLiteral("LibreOffice no tiene aquí interfaz gráfica (paquete nogui)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("falta xdotool");
    return QString();
}

BenchSoffice::Result BenchSoffice::openInWriter(const QString &input)
{
    Result result;
    result.error = writerUnavailable();
    QTemporaryDir dir;
    // With a reason given or no temporary folder, nothing is started and ok stays false.
    if (!result.error.isEmpty() || !dir.isValid())
        return result;
    const QString profile = dir.filePath("perfil");
    if (!startProfile(dir, profile, result))
        return result;

    // The window is searched for by the file name alone, e.g. "informe.rtf".
    const QString title = QFileInfo(input).fileName();
    QProcess process;
    process.setProgram(program());
    process.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--norestore",
        "--nologo", "--writer", QFileInfo(input).absoluteFilePath()});
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted()) {
        result.error = QStringLiteral("no se puede arrancar soffice");
        return result;
    }
    long peak = 0;
    // Each pass samples memory, asks xdotool for the window, then sleeps 50 ms. The loop gives up
    // after 30 minutes or once soffice is no longer running.
    while (timer.elapsed() < 30 * 60 * 1000 && process.state() != QProcess::NotRunning) {
        peak = std::max(peak, treeKilobytes(process.processId()));
        if (!windowNamed(title).isEmpty()) {
            result.milliseconds = timer.nsecsElapsed() / 1e6;
            result.peakKilobytes = peak;
            result.ok = true;
            break;
        }
        QThread::msleep(50);
    }
    if (!result.ok)
        result.error = QStringLiteral("LibreOffice no ha mostrado el documento");
    // The tree is ended whether or not the window appeared, so that no Writer is left open after
    // the run.
    endTree(process);
    return result;
}

// Empty when soffice is not on PATH; callers test isEmpty.
QString BenchSoffice::program() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

BenchSoffice::Result BenchSoffice::convertToPdf(const QString &input)
{
    Result result;
    QTemporaryDir dir;
    if (program().isEmpty() || !dir.isValid()) {
        result.error = QStringLiteral("LibreOffice no está instalado");
        return result;
    }
    const QString profile = dir.filePath("perfil");
    if (!startProfile(dir, profile, result))
        return result;
    // run writes time, peak and pages, or an error, into the same result; its return value becomes
    // ok.
    result.ok = run(profile, QFileInfo(input).absoluteFilePath(), dir.path(), result);
    return result;
}
