#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>

namespace {

// The register folders: only the table of tabs names them in app/.
const QStringList kRegistros {"companies", "documents", "equipment", "personnel"};

// The folders whose code is linked into the program.
const QStringList kCarpetasDelPrograma {
    "app", "companies", "documents", "editor", "equipment", "personnel", "platform", "registers", "reports"};

QString raiz() { return QStringLiteral(ASTREVIA_SOURCE_DIR); }

// Every header and source of `carpetas`, relative to the root.
QStringList fuentes(const QStringList &carpetas)
{
    QStringList out;
    for (const QString &carpeta : carpetas) {
        QDirIterator it(
            raiz() + QLatin1Char('/') + carpeta, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(raiz()).relativeFilePath(it.next());
    }
    out.sort();
    return out;
}

QString leer(const QString &relativo)
{
    QFile f(raiz() + QLatin1Char('/') + relativo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The code's words and marks, without comments, literals or preprocessor lines.
QStringList palabras(const QString &codigo)
{
    static const char *const kRuido
        = "//[^\\n]*|/\\*.*?\\*/|R\"([^(]*)\\(.*?\\)\\1\"|\"(?:\\\\.|[^\"\\\\\\n])*\"|"
          "'(?:\\\\.|[^'\\\\\\n])*'|^[ \\t]*#(?:[^\\n]*\\\\\\n)*[^\\n]*";
    static const QRegularExpression ruido(QString::fromLatin1(kRuido),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    static const QRegularExpression palabra(QStringLiteral("::|[A-Za-z_]\\w*|\\S"));
    QString limpio = codigo;
    limpio.replace(ruido, QStringLiteral(" "));
    QStringList out;
    auto it = palabra.globalMatch(limpio);
    while (it.hasNext())
        out << it.next().captured();
    return out;
}

// The classes, structs and unions the file defines at namespace scope, by qualified name. Those of
// an anonymous namespace and those local to a function or nested in a class are the file's own.
QStringList clasesDefinidas(const QString &codigo)
{
    const QStringList t = palabras(codigo);
    QStringList ambitos; // a namespace's name, "(anónimo)" or "{" for any other block
    QStringList out;
    auto esNombre = [](const QString &p) { return !p.isEmpty() && (p.at(0).isLetter() || p.at(0) == '_'); };
    for (int i = 0; i < t.size(); ++i) {
        const QString &p = t.at(i);
        if (p == QLatin1String("namespace")) {
            QString nombre;
            int j = i + 1;
            while (j < t.size() && (esNombre(t.at(j)) || t.at(j) == QLatin1String("::")))
                nombre += t.at(j++);
            if (j < t.size() && t.at(j) == QLatin1String("{")) {
                ambitos << (nombre.isEmpty() ? QStringLiteral("(anónimo)") : nombre);
                i = j;
            }
            continue;
        }
        if (p == QLatin1String("{")) {
            ambitos << p;
            continue;
        }
        if (p == QLatin1String("}")) {
            if (!ambitos.isEmpty())
                ambitos.removeLast();
            continue;
        }
        const bool clase
            = p == QLatin1String("class") || p == QLatin1String("struct") || p == QLatin1String("union");
        if (!clase
            || (i > 0 && (t.at(i - 1) == QLatin1String("enum") || t.at(i - 1) == QLatin1String("friend"))))
            continue;
        if (i + 1 >= t.size() || !esNombre(t.at(i + 1)))
            continue;
        const QString nombre = t.at(i + 1);
        int j = i + 2;
        if (j < t.size() && t.at(j) == QLatin1String("final"))
            ++j;
        if (j < t.size() && t.at(j) == QLatin1String(":")) {
            // The base list ends at the first brace or semicolon outside template arguments and
            // parentheses; a comparison in parentheses is no angle bracket.
            int angulos = 0;
            int parentesis = 0;
            for (++j; j < t.size(); ++j) {
                const QString &q = t.at(j);
                if (q == QLatin1String("("))
                    ++parentesis;
                else if (q == QLatin1String(")"))
                    --parentesis;
                else if (parentesis == 0 && q == QLatin1String("<"))
                    ++angulos;
                else if (parentesis == 0 && q == QLatin1String(">"))
                    --angulos;
                else if (angulos == 0 && parentesis == 0
                    && (q == QLatin1String("{") || q == QLatin1String(";")))
                    break;
            }
        }
        if (j >= t.size() || t.at(j) != QLatin1String("{"))
            continue;
        if (ambitos.contains(QStringLiteral("{")) || ambitos.contains(QStringLiteral("(anónimo)")))
            continue;
        out << (ambitos + QStringList {nombre}).join(QStringLiteral("::"));
    }
    return out;
}

} // namespace

// The shape of the program as a whole, read from its sources.
class TestArquitectura : public QObject
{
    Q_OBJECT

private slots:
    // Two classes of one name linked into the program break the one-definition rule without a word
    // from the linker: each class the program defines has a name of its own.
    void cadaClaseTieneSuNombre()
    {
        QHash<QString, QStringList> ficheros;
        const QStringList todos = fuentes(kCarpetasDelPrograma);
        QVERIFY(todos.size() > 100);
        for (const QString &f : todos)
            for (const QString &clase : clasesDefinidas(leer(f)))
                ficheros[clase] << f;
        QVERIFY(ficheros.contains(QStringLiteral("PanelRegistro")));
        QStringList repetidas;
        for (auto it = ficheros.cbegin(); it != ficheros.cend(); ++it)
            if (it.value().size() > 1)
                repetidas << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
        repetidas.sort();
        QVERIFY2(repetidas.isEmpty(), qPrintable(repetidas.join(QLatin1Char('\n'))));
    }

    // What the scan counts as a definition of the program's, and what it leaves to the file.
    void laLecturaDeClases()
    {
        const QString codigo = QStringLiteral(
            "// class Comentada {};\n#define X struct Macro {}\n"
            "namespace {\nstruct Anonima { int a; };\n}\n"
            "namespace Uno::Dos {\nclass Anidada final : public Base<int, (1 > 2)> {\n struct Dentro "
            "{};\n};\n}\n"
            "template <class T> class Plantilla {};\nclass Declarada;\nenum class Enumerada { A };\n"
            "void f() { struct Local {}; const char *s = \"class Texto {\"; }\n"
            "struct Ultima {};\n");
        QCOMPARE(clasesDefinidas(codigo), (QStringList {"Uno::Dos::Anidada", "Plantilla", "Ultima"}));
    }

    // The main window knows its tabs only through the tab interface: the table of tabs is the one
    // file of app/ that names a register.
    void soloLaTablaDePestanyasNombraLosRegistros()
    {
        static const QRegularExpression inclusion(
            QStringLiteral("^\\s*#\\s*include\\s*\"(%1)/").arg(kRegistros.join(QLatin1Char('|'))),
            QRegularExpression::MultilineOption);
        QStringList nombran;
        const QStringList app = fuentes({QStringLiteral("app")});
        QVERIFY(app.contains(QStringLiteral("app/frm_aplicacion.cpp")));
        for (const QString &f : app)
            if (f != QLatin1String("app/TablaPestanyas.cpp") && leer(f).contains(inclusion))
                nombran << f;
        QVERIFY2(nombran.isEmpty(), qPrintable(nombran.join(QStringLiteral(", "))));
    }

    // The program reads as layers, top to bottom: the frame, the registers, the editor and the
    // reports, the register base, the platform. A folder includes its own layer and those below.
    void ningunaInclusionSube()
    {
        const QHash<QString, int> capa {{"app", 0}, {"companies", 1}, {"documents", 1}, {"equipment", 1},
            {"personnel", 1}, {"editor", 2}, {"reports", 2}, {"registers", 3}, {"platform", 4}};
        static const QRegularExpression inclusion(
            QStringLiteral("^\\s*#\\s*include\\s*\"(\\w+)/"), QRegularExpression::MultilineOption);
        QStringList suben;
        const QStringList todas = fuentes(capa.keys());
        QVERIFY(todas.contains(QStringLiteral("editor/MTXEditor.cpp")));
        for (const QString &f : todas) {
            const int propia = capa.value(f.section(QLatin1Char('/'), 0, 0));
            auto it = inclusion.globalMatch(leer(f));
            while (it.hasNext()) {
                const QString carpeta = it.next().captured(1);
                if (capa.contains(carpeta) && capa.value(carpeta) < propia)
                    suben << f + QStringLiteral(" -> ") + carpeta;
            }
        }
        QVERIFY2(suben.isEmpty(), qPrintable(suben.join(QStringLiteral(", "))));
    }

    // Each piece builds on the ones below it and never on one that builds on it: no two files
    // include each other, nor does any longer round of includes come back to where it began (a
    // header and its source are one piece). The text layer is left out: its document and the
    // parts it is made of (tables, fields, pictures, paragraphs) reach each other by design.
    void ningunaInclusionVuelveASuOrigen()
    {
        static const QRegularExpression inclusion(
            QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""), QRegularExpression::MultilineOption);
        const auto pieza
            = [](const QString &fichero) { return fichero.left(fichero.lastIndexOf(QLatin1Char('.'))); };
        const auto fuera
            = [](const QString &fichero) { return fichero.startsWith(QLatin1String("platform/tx/")); };
        const QStringList todos = fuentes(kCarpetasDelPrograma);
        QHash<QString, QSet<QString>> incluye;
        for (const QString &f : todos) {
            if (fuera(f))
                continue;
            QSet<QString> &destinos = incluye[pieza(f)];
            const QString carpeta = f.section(QLatin1Char('/'), 0, -2);
            auto it = inclusion.globalMatch(leer(f));
            while (it.hasNext()) {
                const QString nombre = it.next().captured(1);
                for (const QString &candidato :
                    {QDir::cleanPath(carpeta + QLatin1Char('/') + nombre), nombre}) {
                    if (!todos.contains(candidato))
                        continue;
                    if (!fuera(candidato) && pieza(candidato) != pieza(f))
                        destinos.insert(pieza(candidato));
                    break;
                }
            }
        }
        QVERIFY(incluye.value(QStringLiteral("reports/PrimitivasInforme"))
                    .contains(QStringLiteral("reports/PlantillasTablaRTF")));
        // A depth-first walk: a piece reached again while it is still being walked closes a round.
        QHash<QString, int> estado; // 1 being walked, 2 done
        QStringList camino;
        QStringList rondas;
        std::function<void(const QString &)> recorrer = [&](const QString &p) {
            estado[p] = 1;
            camino << p;
            for (const QString &q : incluye.value(p)) {
                if (estado.value(q) == 1)
                    rondas << (camino.mid(camino.indexOf(q)) << q).join(QStringLiteral(" -> "));
                else if (estado.value(q) == 0)
                    recorrer(q);
            }
            camino.removeLast();
            estado[p] = 2;
        };
        QStringList piezas = incluye.keys();
        piezas.sort();
        for (const QString &p : piezas)
            if (estado.value(p) == 0)
                recorrer(p);
        QVERIFY2(rondas.isEmpty(), qPrintable(rondas.join(QLatin1Char('\n'))));
    }

    // The editor module makes the window and the window works only with what it was handed: no
    // file of the window includes the module or names it, so neither needs the other to build.
    void laVentanaDelEditorNoConoceASuDuenyo()
    {
        static const QRegularExpression inclusion(
            QStringLiteral("^\\s*#\\s*include\\s*[\"<](?:editor/)?MTXEditor\\.h[\">]"),
            QRegularExpression::MultilineOption);
        QStringList conocen;
        int vistas = 0;
        for (const QString &f : fuentes({QStringLiteral("editor")})) {
            if (!f.section(QLatin1Char('/'), -1).startsWith(QLatin1String("frmTXEditorDoc")))
                continue;
            ++vistas;
            const QString codigo = leer(f);
            if (codigo.contains(inclusion) || palabras(codigo).contains(QLatin1String("MTXEditor")))
                conocen << f;
        }
        QVERIFY(vistas >= 2);
        QVERIFY2(conocen.isEmpty(), qPrintable(conocen.join(QStringLiteral(", "))));
    }

    // One name per role: a register's panel is Panel and the register, any other tab Pestanya and
    // what it holds.
    void lasPestanyasSeNombranPorSuPapel()
    {
        static const QRegularExpression derivada(
            QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(PanelRegistro|Pestanya)\\b"));
        QStringList malNombradas;
        int vistas = 0;
        for (const QString &f : fuentes(kCarpetasDelPrograma)) {
            auto it = derivada.globalMatch(leer(f));
            while (it.hasNext()) {
                const auto m = it.next();
                const QString clase = m.captured(1);
                const QString prefijo = m.captured(2) == QLatin1String("PanelRegistro")
                    ? QStringLiteral("Panel")
                    : QStringLiteral("Pestanya");
                ++vistas;
                if (!clase.startsWith(prefijo) && clase != QLatin1String("PanelRegistro"))
                    malNombradas << clase + QStringLiteral(" (") + f + QLatin1Char(')');
            }
        }
        QVERIFY(vistas >= 5);
        QVERIFY2(malNombradas.isEmpty(), qPrintable(malNombradas.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestArquitectura)
#include "tst_arquitectura.moc"
