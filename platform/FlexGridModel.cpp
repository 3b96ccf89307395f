/*
 * Serves a grid to Qt views as a table model, where grid row 0 is the header and view row r is
 * grid row r + 1. Each grid row is either its own lists of texts and values or, while inBlock is
 * set, the matching row of the shared block; every read checks that flag first. Every write of
 * text or value goes through ownLine, which copies the block's row into lists before changing it.
 * Colours live apart from texts and are kept only for rows that received one. Resizes and refills
 * reset the model, but cell setters emit nothing: the caller reports each edit through
 * cellChanged.
 */
#include "FlexGridModel.h"

// The header row is not a model row, hence the - 1; m_lines never drops below one entry, so the
// count is never negative.
int FlexGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : gridRows() - 1; }

int FlexGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    // Model rows are shifted down one to skip the header before checking against the grid.
    if (!index.isValid() || !valid(index.row() + 1, index.column()))
        return {};
    const int row = index.row() + 1;
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(row, col);
    case Qt::BackgroundRole: {
        const QColor c = back(row, col);
        // A row or cell without a colour yields an empty QVariant, so the view keeps its own
        // palette.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = fore(row, col);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // A column given an alignment keeps it, with vertical centring added; a column past the
        // list is left aligned. With setAlignment(2, Qt::AlignRight) only, column 2 is right
        // aligned, while columns 0 and 1 (padded with AlignLeft) and column 5 are left aligned.
        return QVariant::fromValue(size_t(col) < m_alignment.size()
                ? m_alignment[size_t(col)] | Qt::AlignVCenter
                : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        return value(row, col);
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && valid(0, section))
        return text(0, section);
    // Vertical headers get an empty string in place of a row number.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FlexGridModel::resize(int rows, int cols)
{
    // At least one row is kept, because row 0 holds the header.
    rows = qMax(1, rows);
    cols = qMax(0, cols);
    if (rows == gridRows() && cols == m_cols)
        return;
    beginResetModel();
    // New rows are plain empty Lines, not block rows; rows past the new count are dropped with
    // their cells.
    m_lines.resize(size_t(rows));
    // m_blockCols only shrinks here, so block columns cut off never come back.
    m_blockCols = qMin(m_blockCols, cols);
    if (cols < m_cols) {
        // Cells cut off are gone: growing the grid again shows them empty.
        for (Line &line : m_lines) {
            if (line.texts.size() > cols)
                line.texts.resize(cols);
            if (line.values.size() > cols)
                line.values.resize(cols);
            if (line.colors.size() > size_t(cols))
                line.colors.resize(size_t(cols));
        }
    }
    m_cols = cols;
    endResetModel();
}

bool FlexGridModel::valid(int row, int col) const
{
    return row >= 0 && row < gridRows() && col >= 0 && col < m_cols;
}

QString FlexGridModel::text(int row, int col) const
{
    const Line &line = m_lines[size_t(row)];
    if (line.inBlock)
        return col < m_blockCols ? m_block.texto(row - 1, col) : QString();
    return col < line.texts.size() ? line.texts.at(col) : QString();
}

QVariant FlexGridModel::value(int row, int col) const
{
    const Line &line = m_lines[size_t(row)];
    if (line.inBlock)
        return col < m_blockCols ? m_block.valor(row - 1, col) : QVariant();
    return col < line.values.size() ? line.values.at(col) : QVariant();
}

FlexGridModel::Line &FlexGridModel::ownLine(int row)
{
    Line &line = m_lines[size_t(row)];
    if (!line.inBlock)
        return line;
    line.texts.clear();
    line.values.clear();
    // Every block column gets its text, but values are stored only up to the last valid one. With
    // three block columns and only column 0 holding a value, values ends with one entry and the
    // later cells read as invalid.
    for (int c = 0; c < m_blockCols; ++c) {
        line.texts.append(m_block.texto(row - 1, c));
        const QVariant v = m_block.valor(row - 1, c);
        if (v.isValid()) {
            line.values.resize(c + 1);
            line.values[c] = v;
        }
    }
    // From here on, reads of this row go to its lists, not to the block.
    line.inBlock = false;
    return line;
}

QColor FlexGridModel::back(int row, int col) const
{
    // Rows with an empty colour list answer an invalid colour for every column.
    const auto &colors = m_lines[size_t(row)].colors;
    return size_t(col) < colors.size() ? colors[size_t(col)].back : QColor();
}

QColor FlexGridModel::fore(int row, int col) const
{
    const auto &colors = m_lines[size_t(row)].colors;
    return size_t(col) < colors.size() ? colors[size_t(col)].fore : QColor();
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    // Writing to a block row first turns it into lists; a short list is padded with empty strings,
    // so writing column 4 into an empty list gives five entries.
    QStringList &texts = ownLine(row).texts;
    if (texts.size() <= col)
        texts.resize(col + 1);
    texts[col] = text;
}

void FlexGridModel::setValue(int row, int col, const QVariant &value)
{
    QVariantList &values = ownLine(row).values;
    if (values.size() <= col)
        values.resize(col + 1);
    values[col] = value;
}

FlexGridModel::Colors &FlexGridModel::colorsOf(int row, int col)
{
    auto &colors = m_lines[size_t(row)].colors;
    // The first colour set on a row allocates all of its columns at once: with m_cols 6 and col 2
    // the list grows to 6.
    if (colors.size() <= size_t(col))
        colors.resize(size_t(qMax(col + 1, m_cols)));
    return colors[size_t(col)];
}

void FlexGridModel::setBack(int row, int col, const QColor &color) { colorsOf(row, col).back = color; }

void FlexGridModel::setFore(int row, int col, const QColor &color) { colorsOf(row, col).fore = color; }

void FlexGridModel::setRowColors(int row, const QColor &back, const QColor &fore, int from)
{
    // A negative from is taken as 0; the row is coloured up to the grid's last column.
    for (int c = qMax(0, from); c < m_cols; ++c) {
        Colors &colors = colorsOf(row, c);
        colors.back = back;
        colors.fore = fore;
    }
}

void FlexGridModel::cellChanged(int row, int col)
{
    // Grid rows map back to the view here: row 0 updates the horizontal header, any other row is
    // model row row - 1.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i);
    }
}

void FlexGridModel::setAlignment(int col, Qt::Alignment alignment)
{
    // Columns skipped over get AlignLeft.
    if (size_t(col) >= m_alignment.size())
        m_alignment.resize(size_t(col) + 1, Qt::AlignLeft);
    m_alignment[size_t(col)] = alignment;
}

void FlexGridModel::replaceData(const std::vector<QStringList> &rows, const std::vector<QVariantList> &values)
{
    beginResetModel();
    // The block is released, and no row refers to it afterwards.
    m_block = TextosRejilla();
    m_blockCols = 0;
    // The header stays at index 0 and the data rows start at index 1.
    m_lines.resize(rows.size() + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        Line &line = m_lines[r + 1];
        // The lists are shared with the caller's: no cell is copied. Cells beyond the grid's
        // columns are not kept.
        line.texts = rows[r];
        // Texts and values beyond m_cols are dropped; rows without a value list get an empty one.
        if (line.texts.size() > m_cols)
            line.texts.resize(m_cols);
        if (r < values.size()) {
            line.values = values[r];
            if (line.values.size() > m_cols)
                line.values.resize(m_cols);
        } else {
            line.values.clear();
        }
        // Colours of the previous fill are discarded; the header's are left untouched.
        line.colors.clear();
        line.inBlock = false;
    }
    endResetModel();
}

void FlexGridModel::replaceData(TextosRejilla rows)
{
    beginResetModel();
    // The header is taken out before the new vector is built, so it survives the swap.
    Line header = std::move(m_lines.front());
    // The rows of the previous fill go at once; the new ones are the block's until written.
    Line inBlock;
    inBlock.inBlock = true;
    std::vector<Line> lines(size_t(rows.filas()) + 1, inBlock);
    lines.front() = std::move(header);
    m_lines.swap(lines);
    m_block = std::move(rows);
    // Block columns beyond the grid's columns are never shown.
    m_blockCols = qMin(m_block.columnas(), m_cols);
    endResetModel();
}

void FlexGridModel::clearAll()
{
    beginResetModel();
    m_block = TextosRejilla();
    m_blockCols = 0;
    // The header is cleared too, but the row count stays as it was.
    for (Line &line : m_lines)
        line = Line();
    endResetModel();
}
