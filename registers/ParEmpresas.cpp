/*
 * Keeps a company-name combo box and a CIF combo box in step by position. A name choice moves the
 * CIF list through enPaso. cargar refills both from the database with signals blocked, and the
 * selection methods finish by calling enPaso themselves. fila builds the labelled row that holds
 * the two boxes.
 */
#include "ParEmpresas.h"

#include "EmpresasEnLista.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

ParEmpresas::ParEmpresas(QComboBox *nombres, QComboBox *cifs, Hueco hueco, QObject *parent)
    : QObject(parent)
    , m_nombres(nombres)
    , m_cifs(cifs)
    , m_hueco(hueco)
{
    connect(m_nombres, qOverload<int>(&QComboBox::currentIndexChanged), this, &ParEmpresas::enPaso);
    // Whoever chooses the CIF, it reads from its beginning.
    connect(m_cifs, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (m_cifs->lineEdit())
            m_cifs->lineEdit()->setCursorPosition(0);
    });
}

void ParEmpresas::enPaso(int index)
{
    // Unlike an index past the end, -1 from a cleared name list never reaches the CIF list. The
    // CIF list keeps its choice until a real entry is chosen.
    if (index >= 0 && index < m_cifs->count())
        m_cifs->setCurrentIndex(index);
}

Resultado<> ParEmpresas::cargar(const QString &databasePath)
{
    // The blockers cover the whole function, including the early return on failure, so neither
    // clearing nor refilling triggers enPaso.
    const QSignalBlocker blockNames(m_nombres);
    const QSignalBlocker blockCifs(m_cifs);
    m_nombres->clear();
    m_cifs->clear();
    const auto empresas = leerEmpresasEnLista(databasePath);
    if (!empresas)
        return Resultado<>::fallo(empresas.error());
    // The blank entry is added only after a successful read, so a failed read leaves both lists
    // with no items at all.
    if (m_hueco == ConHueco) {
        m_nombres->addItem(QString());
        m_cifs->addItem(QString());
    }
    for (const EmpresaEnLista &e : *empresas) {
        m_nombres->addItem(e.nombre);
        m_cifs->addItem(e.cif);
    }
    m_nombres->setCurrentIndex(-1);
    m_cifs->setCurrentIndex(-1);
    if (m_cifs->isEditable())
        m_cifs->setEditText(QString());
    return Hecho {};
}

int ParEmpresas::cuantas() const
{
    return m_nombres->count() - (m_hueco == ConHueco && m_nombres->count() > 0 ? 1 : 0);
}

bool ParEmpresas::seleccionarPrimera()
{
    if (cuantas() < 1)
        return false;
    m_nombres->setCurrentIndex(m_hueco == ConHueco ? 1 : 0);
    // Called directly because setting an unchanged index emits no signal.
    enPaso(m_nombres->currentIndex());
    return true;
}

bool ParEmpresas::seleccionarCif(const QString &cif)
{
    // An exact, case-sensitive match: "b12" does not find "B12".
    const int index = m_cifs->findText(cif, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    m_nombres->setCurrentIndex(index);
    enPaso(index);
    return true;
}

QHBoxLayout *ParEmpresas::fila(QComboBox *nombres, const QString &nombre, QComboBox *cifs, const QString &cif)
{
    auto *fila = new QHBoxLayout;
    auto *etiquetaEmpresa = new QLabel(QStringLiteral("Empresa:"));
    etiquetaEmpresa->setBuddy(nombres);
    nombres->setObjectName(nombre);
    nombres->setAccessibleName(QStringLiteral("Empresa:"));
    auto *etiquetaCif = new QLabel(QStringLiteral("CIF:"));
    etiquetaCif->setBuddy(cifs);
    cifs->setObjectName(cif);
    cifs->setAccessibleName(QStringLiteral("CIF:"));
    // Must come before lineEdit(), which exists only for an editable combo box. The read-only line
    // edit lets the CIF be read and selected but not typed.
    cifs->setEditable(true);
    cifs->lineEdit()->setReadOnly(true);
    // The labels have no parent until the returned layout is placed in a widget's layout. The 3:2
    // stretch gives the name box the wider share of the row.
    fila->addWidget(etiquetaEmpresa);
    fila->addWidget(nombres, 3);
    fila->addSpacing(16);
    fila->addWidget(etiquetaCif);
    fila->addWidget(cifs, 2);
    return fila;
}
