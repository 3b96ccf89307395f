/*
 * Builds the find and replace dialog and runs its searches through two callbacks given by
 * setTarget: one returns the text's current cursor, the other shows a found range. findNext passes
 * that cursor and the options read from the widgets to TxTextFinder. replace first swaps a
 * matching selection and then searches on, and replaceAll works on the cursor's whole document.
 * Empty results are reported through Prompter, and setKind shows or hides the replace-only
 * widgets.
 */
#include "TxFindReplaceDialog.h"

#include "platform/Prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TxFindReplaceDialog::TxFindReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("TxFindReplaceDialog");
    auto *fields = new QGridLayout;
    auto *textLabel = new QLabel("&Buscar:");
    m_text = new QLineEdit;
    m_text->setObjectName("txtBuscar");
    // As buddy, the field takes focus from the label's mnemonic.
    textLabel->setBuddy(m_text);
    m_text->setAccessibleName("Buscar");
    m_replaceLabel = new QLabel("Reemplazar &por:");
    m_replacement = new QLineEdit;
    m_replacement->setObjectName("txtReemplazar");
    m_replaceLabel->setBuddy(m_replacement);
    m_replacement->setAccessibleName("Reemplazar por");
    fields->addWidget(textLabel, 0, 0);
    fields->addWidget(m_text, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replacement, 1, 1);
    fields->setColumnMinimumWidth(1, 260);

    m_matchCase = new QCheckBox("&Coincidir mayúsculas y minúsculas");
    m_matchCase->setObjectName("chkMayusculas");
    m_wholeWords = new QCheckBox("Sólo palabras &completas");
    m_wholeWords->setObjectName("chkPalabras");
    m_backwards = new QCheckBox("Buscar hacia &arriba");
    m_backwards->setObjectName("chkArriba");

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeWords);
    left->addWidget(m_backwards);
    left->addStretch();

    m_findButton = new QPushButton("Buscar &siguiente");
    m_findButton->setObjectName("btnBuscarSiguiente");
    // As the default button, Enter runs "Buscar siguiente".
    m_findButton->setDefault(true);
    m_replaceButton = new QPushButton("&Reemplazar");
    m_replaceButton->setObjectName("btnReemplazar");
    m_replaceAllButton = new QPushButton("Reemplazar &todo");
    m_replaceAllButton->setObjectName("btnReemplazarTodo");
    m_closeButton = new QPushButton("Cerrar");
    m_closeButton->setObjectName("btnCerrar");
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findButton);
    buttons->addWidget(m_replaceButton);
    buttons->addWidget(m_replaceAllButton);
    buttons->addWidget(m_closeButton);
    buttons->addStretch();

    auto *main = new QHBoxLayout(this);
    // Stretch 1 gives any extra width to the fields, while the button column keeps its own size.
    main->addLayout(left, 1);
    main->addLayout(buttons);

    connect(m_text, &QLineEdit::textChanged, this, &TxFindReplaceDialog::updateButtons);
    connect(m_findButton, &QPushButton::clicked, this, &TxFindReplaceDialog::findNext);
    connect(m_replaceButton, &QPushButton::clicked, this, &TxFindReplaceDialog::replace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &TxFindReplaceDialog::replaceAll);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Starts as a plain search with the replace widgets hidden; the buttons stay disabled until
    // the search text is non-empty.
    setKind(Find);
    updateButtons();
}

void TxFindReplaceDialog::setTarget(
    std::function<QTextCursor()> cursor, std::function<void(const QTextCursor &)> select)
{
    // Until a target is set, every action returns false or 0 and shows no message.
    m_cursor = std::move(cursor);
    m_select = std::move(select);
}

void TxFindReplaceDialog::setKind(int kind)
{
    // Any value other than Replace becomes Find, so 0 or 3 both give the find dialog.
    m_kind = kind == Replace ? Replace : Find;
    const bool replacing = m_kind == Replace;
    setWindowTitle(replacing ? "Reemplazar" : "Buscar");
    m_replaceLabel->setVisible(replacing);
    m_replacement->setVisible(replacing);
    m_replaceButton->setVisible(replacing);
    m_replaceAllButton->setVisible(replacing);
    // Resizes the dialog to fit once rows are hidden or shown again.
    adjustSize();
}

void TxFindReplaceDialog::setOptions(const TxFindOptions &options)
{
    m_text->setText(options.text);
    m_replacement->setText(options.replacement);
    m_matchCase->setChecked(options.matchCase);
    m_wholeWords->setChecked(options.wholeWords);
    m_backwards->setChecked(options.backwards);
}

TxFindOptions TxFindReplaceDialog::options() const
{
    TxFindOptions o;
    o.text = m_text->text();
    o.replacement = m_replacement->text();
    o.matchCase = m_matchCase->isChecked();
    o.wholeWords = m_wholeWords->isChecked();
    o.backwards = m_backwards->isChecked();
    return o;
}

QString TxFindReplaceDialog::notFoundText(const QString &searched)
{
    return QString("No se encuentra el texto «%1».").arg(searched);
}

void TxFindReplaceDialog::notFound()
{
    // The message takes the dialog's current title, "Buscar" or "Reemplazar".
    Prompter::current().message(
        Prompter::Information, windowTitle(), notFoundText(m_text->text()), Prompter::Ok);
}

bool TxFindReplaceDialog::findNext()
{
    if (!m_cursor || m_text->text().isEmpty())
        return false;
    // The cursor is fetched on every call, so the search starts from wherever the caret is now; a
    // null result means no match.
    const QTextCursor found = TxTextFinder::findNext(m_cursor(), options());
    if (found.isNull()) {
        notFound();
        return false;
    }
    // Without a select callback a match is still reported as found, but it is not shown.
    if (m_select)
        m_select(found);
    return true;
}

bool TxFindReplaceDialog::replace()
{
    if (!m_cursor || m_text->text().isEmpty())
        return false;
    QTextCursor cursor = m_cursor();
    // A selection that does not match the options is left alone, so the first press on a fresh
    // caret only finds.
    if (TxTextFinder::selectionMatches(cursor, options())) {
        // insertText replaces the selection and leaves the cursor after the new text, so the
        // following search starts past it. For example, replacing "a" with "aa" does not find the
        // inserted text again.
        cursor.insertText(m_replacement->text());
        if (m_select)
            m_select(cursor);
    }
    // The result says whether another occurrence follows, not whether anything was replaced.
    return findNext();
}

int TxFindReplaceDialog::replaceAll()
{
    if (!m_cursor || m_text->text().isEmpty())
        return 0;
    // The whole document is searched whatever the caret's position.
    const int count = TxTextFinder::replaceAll(m_cursor().document(), options());
    if (count == 0)
        notFound();
    else
        Prompter::current().message(Prompter::Information, windowTitle(),
            count == 1 ? QString("Se ha realizado 1 reemplazo.")
                       : QString("Se han realizado %1 reemplazos.").arg(count),
            Prompter::Ok);
    return count;
}

void TxFindReplaceDialog::updateButtons()
{
    const bool any = !m_text->text().isEmpty();
    m_findButton->setEnabled(any);
    m_replaceButton->setEnabled(any);
    m_replaceAllButton->setEnabled(any);
}
