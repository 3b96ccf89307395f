/*
 * Drives the real main window against a seeded temporary project and checks the layout of its
 * register forms geometrically. init builds a TestFolder, a ScriptedPrompter and an
 * frm_aplicacion, loads the window, inserts long sample rows through DbConnection and calls
 * actualiza_formulario. cleanup scripts a No for any question closing raises, then destroys the
 * three in reverse order. abrir sizes the window with tamanyoApertura for a screen's free area,
 * picks a tab and selects the grid's first record. The tests then gather the visible controls of
 * the current page and compare their rectangles, text widths and sizes.
 */
#include "app/frm_aplicacion.h"
#include "platform/DbConnection.h"
#include "platform/FlexGrid.h"
#include "registers/ComboBloqueable.h"
#include "tests/support/Manejo.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

namespace {

// The tabs of the register forms, in the order of the tab strip.
enum Pestanya { Empresas = 0, Personal = 1, Documentos = 2, Maquinaria = 4, MediosAuxiliares = 5 };

// The screens the program is used on, less a desktop panel of 32 pixels.
const QSize kPantallaGrande(1280, 1024 - 32);
// 768 high less the 32-pixel panel: 1024×736 free, against 1280×992 for the large screen.
const QSize kPantallaPequenya(1024, 768 - 32);

QString nombre(const QWidget *w)
{
    // Falls back to the class name, so failure messages still identify widgets that have no object
    // name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool esControl(const QWidget *w)
{
    // The widget kinds counted as controls a user sees. Anything else, such as frames and
    // containers, only holds them.
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const FlexGrid *>(w);
}

// What the user sees of a form as separate controls: a combo box's own line edit, the grid's
// header buttons and the like are parts of their control, not controls of their own.
QList<QWidget *> controlesVisibles(QWidget *pagina)
{
    QList<QWidget *> out;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        // Hidden and zero-sized widgets are skipped: a control with no area can neither overlap
        // nor be cut.
        if (!w->isVisible() || !esControl(w) || w->width() <= 0 || w->height() <= 0)
            continue;
        bool parte = false;
        // Walks up to the page. Any control among the ancestors makes this widget part of that
        // control; a QLineEdit inside an editable QComboBox, for instance, is dropped.
        for (QWidget *p = w->parentWidget(); p && p != pagina && !parte; p = p->parentWidget())
            parte = esControl(p);
        if (!parte)
            out.append(w);
    }
    return out;
}

QRect enPagina(const QWidget *w, const QWidget *pagina)
{
    // Page coordinates let widgets under different parents be compared for overlap and
    // containment.
    return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size());
}

// The width a combo box gives the text of its chosen entry.
int anchoTextoLista(const QComboBox *c)
{
    if (c->lineEdit()) {
        const QMargins m = c->lineEdit()->textMargins();
        // An editable combo draws its text in its line edit. Margins and 4 more pixels come off,
        // so a 200-pixel edit with 2-pixel margins leaves 192.
        return c->lineEdit()->width() - m.left() - m.right() - 4;
    }
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    // A non-editable combo asks its style for the edit field rectangle, the area where the chosen
    // text is drawn.
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
}

} // namespace

// The register forms as a user first sees them, at the window's opening size on the screens the
// program is used on, with the longest texts a user types or picks: every caption whole, no
// control over another, one-line boxes showing their texts from the beginning, chosen list entries
// whole; and the forms growing with the window.
class TestFormularios : public QObject
{
    Q_OBJECT

private:
    // cleanup resets these in reverse order of declaration, the window before the prompter and the
    // folder.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<frm_aplicacion> m_window;

    QWidget *pagina() const
    {
        // The page of the stacked widget named frames that is currently shown, which follows the
        // tab strip.
        return m_window->findChild<QStackedWidget *>(QStringLiteral("frames"))->currentWidget();
    }

    void sembrar()
    {
        DbConnection db(m_folder->folder().workingDatabase());
        // Texts near the longest a user would type. One company is referenced by the worker, the
        // document link, the machinery and the auxiliary means, so the lists on those forms show
        // it.
        const QStringList sentencias {
            "INSERT INTO empresa (cif, nombre, direccion, telefono, poblacion, cpostal, municipio, "
            "actividad, modalidad, clave, nss) VALUES ('B12345678', "
            "'Construcciones y Excavaciones del Guadarrama S.A.', "
            "'Polígono Industrial Las Cañas, calle de los Canteros 14, nave 4', '918000000', 'Madrid', "
            "'28400', 'Collado Villalba', 'Movimiento de tierras y estructuras de hormigón', "
            "'Subcontratista', '01230000123', '28/123456789/01')",
            "INSERT INTO empresa (cif, nombre) VALUES ('A87654321', 'Grúas Peñalara S.A.')",
            "INSERT INTO personal (cif, dni, nombre, apellido1, apellido2, telefono_familiar, nss, email, "
            "oficio_profesion, cualificacion_profesional, direccion_facultativa, revision_medica, "
            "entrega_epis, recurso_preventivo, presente_en_obra, formacion_preventiva, cargo) VALUES "
            "('B12345678', '28456123K', 'María José', 'Fernández-Villaverde', 'Ortega', '600112233', "
            "'28/12345678/90', 'maria.jose.fernandez-villaverde@excavacionesguadarrama.es', "
            "'Especialista impermeables Gel-Coat', 'Responsable de seguridad', "
            "'Coordinador Seguridad y Salud', 1, 1, 1, 1, "
            "'Curso de 60 horas de nivel básico en prevención', 'Encargada de tajo')",
            "INSERT INTO documentos (id, nombre, observaciones) VALUES ('do001', "
            "'Certificado de inscripción en el Registro de Empresas Acreditadas (REA) de la empresa y de "
            "cada uno de sus trabajadores autónomos', 'Vigente hasta marzo')",
            "INSERT INTO empresa_documento (cif, id_doc) VALUES ('B12345678', 'do001')",
            "INSERT INTO maquinaria (prefijo, maquinaria, matricula, estado_conservacion, regimen, "
            "propietario, maquinista, responsable_mantenimiento, instrucciones_manejo, "
            "acta_aprobacion_uso, marcado_ce) VALUES ('mq001', "
            "'Retroexcavadora mixta con martillo hidráulico y cazo de limpieza de cunetas', '1234-BCD', 1, "
            "'Alquilada', 'B12345678', '28456123K', '28456123K', '1', '0', '1')",
            "INSERT INTO medios_auxiliares (prefijo, medio_auxiliar, estado_conservacion, propietario, "
            "prueba_de_servicio, acta_aprobacion_uso) VALUES ('ma001', "
            "'Andamio tubular europeo de fachada con plataformas de acero', 2, 'B12345678', '1', '1')",
        };
        for (const QString &s : sentencias)
            QVERIFY2(db.run(s), qPrintable(s));
    }

    // The window at its opening size on a screen with that free area, the tab chosen and its first
    // record shown, as the user clicks it.
    void abrir(const QSize &disponible, int tab)
    {
        // The window starts at the size the program opens with for that free area, so the layout
        // is judged as a user first sees it.
        m_window->resize(frm_aplicacion::tamanyoApertura(disponible));
        m_window->TabStrip1->setCurrentIndex(tab);
        // Rows() counts the header row 0, so more than one row means at least one record;
        // selecting row 1 shows it as a click would.
        if (auto *rejilla = pagina()->findChild<FlexGrid *>(); rejilla && rejilla->Rows() > 1)
            rejilla->setRow(1);
        // Lets pending layout and show events run before any geometry is read.
        QApplication::processEvents();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_prompter = std::make_unique<ScriptedPrompter>();
        m_window = std::make_unique<frm_aplicacion>(m_folder->folder());
        // Supplies an empty list of DatosProceso to the window.
        m_window->setProcessSource([] { return QList<DatosProceso>(); });
        QVERIFY(m_window->Form_Load());
        // Rows are inserted after Form_Load, and actualiza_formulario is called once they are in.
        sembrar();
        m_window->actualiza_formulario();
        QVERIFY(m_window->isVisible());
    }

    void cleanup()
    {
        // Scripts No for any question closing may ask, so close() does not wait on a prompt.
        m_prompter->answer(Prompter::No);
        m_window->close();
        m_window.reset();
        m_prompter.reset();
        m_folder.reset();
    }

    void seLeenEnteros_data()
    {
        QTest::addColumn<QSize>("disponible");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("modo"); // the button pressed after showing the first record
        const std::pair<const char *, QSize> pantallas[]
            = {{"1280x1024", kPantallaGrande}, {"1024x768", kPantallaPequenya}};
        const std::pair<const char *, int> formularios[] = {{"companies", Empresas}, {"workers", Personal},
            {"documents", Documentos}, {"machinery", Maquinaria}, {"auxiliary means", MediosAuxiliares}};
        for (const auto &[pantalla, disponible] : pantallas) {
            for (const auto &[formulario, tab] : formularios)
                QTest::addRow("%s, %s", pantalla, formulario) << disponible << tab << QString();
            // Per screen, also the workers form after pressing Add and the machinery form after
            // pressing Edit.
            QTest::addRow("%s, workers, add", pantalla) << disponible << int(Personal) << "btnanyadirP";
            QTest::addRow("%s, machinery, edit", pantalla) << disponible << int(Maquinaria) << "btneditarM";
        }
    }

    void seLeenEnteros()
    {
        QFETCH(QSize, disponible);
        QFETCH(int, tab);
        QFETCH(QString, modo);
        abrir(disponible, tab);
        if (!modo.isEmpty()) {
            Manejo::pulsa(pagina(), modo);
            QApplication::processEvents();
        }
        // The forms fit: nothing has pushed the window past the screen.
        QCOMPARE(m_window->size(), frm_aplicacion::tamanyoApertura(disponible));
        // The opening size must itself fit the free area.
        QVERIFY(m_window->width() <= disponible.width() && m_window->height() <= disponible.height());

        QWidget *raiz = pagina();
        const QList<QWidget *> controles = controlesVisibles(raiz);
        // Requiring more than ten controls keeps an empty or wrong page from passing every loop
        // below without checking anything.
        QVERIFY(controles.size() > 10);
        for (QWidget *w : controles) {
            const QRect r = enPagina(w, raiz);
            // Each control must lie inside its direct parent, which would otherwise clip it.
            const QRect padre = enPagina(w->parentWidget(), raiz);
            QVERIFY2(padre.contains(r),
                qPrintable(QStringLiteral("%1 sale de su marco: %2 fuera de %3")
                               .arg(nombre(w))
                               .arg(QVariant(r).toString(), QVariant(padre).toString())));
            if (const auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
                const int texto = l->fontMetrics().horizontalAdvance(l->text());
                // A non-wrapping label must fit its whole text within its contents width, less the
                // margin on both sides.
                QVERIFY2(texto <= l->contentsRect().width() - 2 * l->margin(),
                    qPrintable(
                        QStringLiteral("«%1» mide %2 en %3").arg(l->text()).arg(texto).arg(l->width())));
            }
            if (const auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            if (const auto *c = qobject_cast<QComboBox *>(w); c && !c->currentText().isEmpty()) {
                const int texto = c->fontMetrics().horizontalAdvance(c->currentText());
                QVERIFY2(texto <= anchoTextoLista(c),
                    qPrintable(QStringLiteral("%1: «%2» mide %3 en %4")
                                   .arg(nombre(c), c->currentText())
                                   .arg(texto)
                                   .arg(anchoTextoLista(c))));
            }
        }
        // Every pair is compared once, with j starting past i; touching edges do not count as
        // intersecting.
        for (int i = 0; i < controles.size(); ++i)
            for (int j = i + 1; j < controles.size(); ++j)
                QVERIFY2(!enPagina(controles[i], raiz).intersects(enPagina(controles[j], raiz)),
                    qPrintable(nombre(controles[i]) + QStringLiteral(" pisa ") + nombre(controles[j])));
        // Every visible, non-empty line edit, combo edits included, must have its cursor at 0, so
        // it shows its text from the beginning rather than the tail.
        for (const QLineEdit *e : raiz->findChildren<QLineEdit *>())
            if (e->isVisible() && !e->text().isEmpty())
                QVERIFY2(e->cursorPosition() == 0, qPrintable(nombre(e) + QStringLiteral(": ") + e->text()));
    }

    void nombreLargoNoEnsanchaLaVentana_data()
    {
        QTest::addColumn<QSize>("disponible");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("lista"); // the list whose chosen entry is the long name
        QTest::addColumn<QStringList>("botones"); // what must stay within the window
        QTest::addColumn<QString>("editar"); // where the list is locked in view mode: its Editar
        const std::pair<const char *, QSize> pantallas[]
            = {{"1280x1024", kPantallaGrande}, {"1024x768", kPantallaPequenya}};
        for (const auto &[pantalla, disponible] : pantallas) {
            QTest::addRow("%s, workers", pantalla) << disponible << int(Personal) << "Cmbempresas"
                                                   << QStringList {"Cmbcif", "btnbuscarP", "btnanyadirP",
                                                          "btneditarP", "btneliminarP", "btnsalirP"}
                                                   << QString();
            QTest::addRow("%s, documents", pantalla)
                << disponible << int(Documentos) << "CmbempresasD"
                << QStringList {"CmbcifD", "btnbuscarempresa", "btnanyadirempresa",
                       "btneditardocumentoempresa", "btneliminardocumentoempresa", "btnSalirD"}
                << QString();
            QTest::addRow("%s, machinery owner", pantalla)
                << disponible << int(Maquinaria) << "Cmbpropietario"
                << QStringList {"btnbuscarM", "btnanyadirM", "btneditarM", "btneliminarM", "btnsalirM"}
                << "btneditarM";
            QTest::addRow("%s, auxiliary means owner", pantalla)
                << disponible << int(MediosAuxiliares) << "CmbpropietarioMe"
                << QStringList {"btnbuscarMe", "btnanyadirMe", "btneditarMe", "btneliminarMe", "btnsalirMe"}
                << "btneditarMe";
        }
    }

    // A company name as long as the field takes it never widens the window past the screen: the
    // lists keep their width, cut the name with an ellipsis when closed and show it whole when open.
    void nombreLargoNoEnsanchaLaVentana()
    {
        QFETCH(QSize, disponible);
        QFETCH(int, tab);
        QFETCH(QString, lista);
        QFETCH(QStringList, botones);
        QFETCH(QString, editar);
        // A phrase is repeated until the name reaches 164 characters, then cut to 164. trimmed()
        // drops a trailing blank, so the name can end one character short.
        QString largo
            = QStringLiteral("Construcciones, Excavaciones y Estructuras de Hormigón del Guadarrama ");
        while (largo.size() < 164)
            largo += QStringLiteral("y Asociados ");
        largo = largo.left(164).trimmed();
        {
            DbConnection db(m_folder->folder().workingDatabase());
            // The name is bound as a parameter, so it needs no quoting in SQL. The connection goes
            // out of scope before the database file is copied.
            QVERIFY(db.run(QStringLiteral("UPDATE empresa SET nombre = ? WHERE cif = 'B12345678'"), {largo}));
        }
        // The program started on a project that holds the name, as a double-click on it starts it.
        const QString obra = m_folder->file(QStringLiteral("obra.oto"));
        // A copy of the working database becomes the project file, which Form_Load then opens at
        // startup.
        QVERIFY(QFile::copy(m_folder->folder().workingDatabase(), obra));
        m_window->close();
        // The window is rebuilt, so the long name is already there when the forms are first laid
        // out.
        m_window = std::make_unique<frm_aplicacion>(m_folder->folder());
        m_window->setProcessSource([] { return QList<DatosProceso>(); });
        QVERIFY(m_window->Form_Load(obra));
        abrir(disponible, tab);
        QCOMPARE(m_window->size(), frm_aplicacion::tamanyoApertura(disponible));
        for (const QString &b : botones) {
            const QWidget *w = Manejo::control(pagina(), b);
            // Each listed control, mapped to window coordinates, must lie within the window.
            QVERIFY2(m_window->rect().contains(QRect(w->mapTo(m_window.get(), QPoint(0, 0)), w->size())),
                qPrintable(b));
        }
        auto *c = Manejo::control<ComboBloqueable>(pagina(), lista);
        QCOMPARE(c->currentText(), largo);
        const QString visto = c->textoMostrado();
        // Closed, the list shows the name cut with a trailing ellipsis (U+2026); with the ellipsis
        // removed, the rest must be a prefix of the full name.
        QVERIFY2(visto.endsWith(QChar(0x2026)), qPrintable(visto));
        QVERIFY(largo.startsWith(visto.chopped(1)));
        // The cut text must also fit the width the combo gives its chosen entry.
        QVERIFY(c->fontMetrics().horizontalAdvance(visto) <= anchoTextoLista(c));

        // Open, the list takes the screen's width at most and shows the whole name, on as many
        // lines as it needs.
        if (!editar.isEmpty())
            Manejo::pulsa(pagina(), editar);
        c->showPopup();
        QApplication::processEvents();
        QAbstractItemView *vista = c->view();
        QVERIFY(vista->isVisible());
        const QRect pantalla = c->screen()->availableGeometry();
        // The popup's window must be no wider than the screen's available area.
        QVERIFY(vista->window()->width() <= pantalla.width());
        const QRect fila = vista->visualRect(c->model()->index(c->currentIndex(), 0));
        // The name is wrapped to the row's width less 8 pixels. The wrapped box must fit within
        // the row both ways, so the row is tall enough for every line.
        const QRect necesario
            = c->fontMetrics().boundingRect(QRect(0, 0, fila.width() - 8, 0), Qt::TextWordWrap, largo);
        QVERIFY2(necesario.height() <= fila.height() && necesario.width() <= fila.width(),
            qPrintable(
                QStringLiteral("%1 en %2").arg(QVariant(necesario).toString(), QVariant(fila).toString())));
        c->hidePopup();
    }

    void crecenConLaVentana_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("caja");
        QTest::newRow("companies") << int(Empresas) << "TextNombre";
        QTest::newRow("workers") << int(Personal) << "TextEmail";
        QTest::newRow("documents") << int(Documentos) << "TextDocEmpresa";
        QTest::newRow("machinery") << int(Maquinaria) << "TextNombreM";
        QTest::newRow("auxiliary means") << int(MediosAuxiliares) << "TextNombreMe";
    }

    void crecenConLaVentana()
    {
        QFETCH(int, tab);
        QFETCH(QString, caja);
        // Starts at the small screen's opening size, then grows to the large screen less 20×40,
        // that is 1260×952 from 1280×992.
        abrir(kPantallaPequenya, tab);
        const FlexGrid *rejilla = pagina()->findChild<FlexGrid *>();
        const QLineEdit *linea = Manejo::control<QLineEdit>(pagina(), caja);
        const QSize antesRejilla = rejilla->size();
        const int antesCaja = linea->width();
        m_window->resize(kPantallaGrande - QSize(20, 40));
        QApplication::processEvents();
        // The window must take the requested size rather than be held back by its own limits.
        QCOMPARE(m_window->size(), kPantallaGrande - QSize(20, 40));
        // Both the grid and the chosen box must grow with the window; the grid must grow in width
        // and height.
        QVERIFY(rejilla->width() > antesRejilla.width());
        QVERIFY(rejilla->height() > antesRejilla.height());
        QVERIFY(linea->width() > antesCaja);
    }
};

QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
