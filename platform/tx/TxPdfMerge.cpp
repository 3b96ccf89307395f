/*
 * Joins PDFs by reading each file's classic cross-reference table and trailer, finding the byte
 * range of every in-use object, the catalogue, the page tree and that tree's /Kids. merge first
 * parses every file, then gives each object a new number: 1 for document information, 2 for the
 * catalogue, 3 for the page tree, and consecutive numbers after that. It then copies each object
 * with its dictionary rewritten through that file's number map and its stream bytes left
 * unchanged. Last it writes a new page tree of the requested kids, a new cross-reference table and
 * a trailer; nothing is written unless every file parses.
 */
#include "TxPdfMerge.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace TxPdfMerge {

namespace {

// The six PDF whitespace characters, NUL included.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDelimiter(char c)
{
    return isSpace(c) || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '/'
        || c == '{' || c == '}' || c == '%';
}

qsizetype skipSpace(const QByteArray &d, qsizetype i)
{
    while (i < d.size() && isSpace(d[i]))
        ++i;
    return i;
}

// Reads an unsigned integer after optional whitespace and leaves i just past its digits. It takes
// at most 12 digits so toLongLong cannot overflow. For example, " 0000012345 00000 n" gives 12345.
// On failure i is left past the whitespace.
bool readNumber(const QByteArray &d, qsizetype &i, qint64 &value)
{
    i = skipSpace(d, i);
    const qsizetype start = i;
    while (i < d.size() && isDigit(d[i]) && i - start < 12)
        ++i;
    if (i == start)
        return false;
    value = d.mid(start, i - start).toLongLong();
    return true;
}

// A byte-for-byte match at the next non-space position; on failure i stays past the whitespace.
bool readWord(const QByteArray &d, qsizetype &i, const char *word)
{
    i = skipSpace(d, i);
    const QByteArray w(word);
    if (d.mid(i, w.size()) != w)
        return false;
    i += w.size();
    return true;
}

// "N G R" right after `key` in text[from, to): N, or 0.
int referenceAfter(const QByteArray &d, qsizetype from, qsizetype to, const char *key)
{
    const qsizetype at = d.indexOf(key, from);
    if (at < 0 || at >= to)
        return 0;
    qsizetype i = at + qstrlen(key);
    qint64 number = 0;
    qint64 generation = 0;
    if (!readNumber(d, i, number) || !readNumber(d, i, generation) || !readWord(d, i, "R"))
        return 0;
    return int(number);
}

// One in-use object, from its "N G obj" header at start to end.
struct Object
{
    int number = 0;
    qsizetype start = 0;
    qsizetype end = 0; // where the next object (or the cross-reference table) begins
};

// size is one past the highest object number the table lists, free entries included; it sizes the
// number map. firstObject is the lowest object offset, so the bytes before it are the file header.
struct Parsed
{
    std::vector<Object> objects;
    int root = 0;
    int info = 0;
    int pagesRoot = 0;
    std::vector<int> kids;
    qsizetype firstObject = 0;
    int size = 0;
};

bool parse(const QByteArray &d, Parsed &p, QString *why)
{
    const qsizetype sx = d.lastIndexOf("startxref");
    qint64 xref = 0;
    // 9 is the length of "startxref"; the number after it must point inside the file.
    qsizetype i = sx + 9;
    if (sx < 0 || !readNumber(d, i, xref) || xref <= 0 || xref >= d.size())
        return *why = QStringLiteral("sin tabla de referencias"), false;
    i = qsizetype(xref);
    if (!readWord(d, i, "xref"))
        return *why = QStringLiteral("tabla de referencias ilegible"), false;
    std::vector<Object> objects;
    // Each subsection is "first count" followed by count entries of "offset generation kind",
    // repeated until the trailer keyword.
    for (;;) {
        const qsizetype mark = skipSpace(d, i);
        if (d.mid(mark, 7) == "trailer") {
            i = mark + 7;
            break;
        }
        qint64 first = 0;
        qint64 count = 0;
        // The cap bounds the loop on a corrupt count.
        if (!readNumber(d, i, first) || !readNumber(d, i, count) || count > 10000000)
            return *why = QStringLiteral("tabla de referencias ilegible"), false;
        for (qint64 k = 0; k < count; ++k) {
            qint64 offset = 0;
            qint64 generation = 0;
            if (!readNumber(d, i, offset) || !readNumber(d, i, generation))
                return *why = QStringLiteral("tabla de referencias ilegible"), false;
            i = skipSpace(d, i);
            if (i >= d.size())
                return *why = QStringLiteral("tabla de referencias incompleta"), false;
            const char kind = d[i++];
            // Free entries and object 0 are skipped. In-use offsets must lie before the table,
            // because the last object is taken to end where the table begins.
            if (kind == 'n' && first + k > 0) {
                if (offset <= 0 || offset >= xref)
                    return *why = QStringLiteral("referencia fuera del archivo"), false;
                objects.push_back({int(first + k), qsizetype(offset), 0});
            }
            // For example, a subsection "0 5" makes size 5.
            p.size = std::max<int>(p.size, int(first + k + 1));
        }
    }
    // /Root and /Info are looked for only up to the first ">>" after the keyword, which is the
    // trailer dictionary's end when it holds no nested dictionary.
    const qsizetype trailerEnd = d.indexOf(">>", i);
    p.root = referenceAfter(d, i, trailerEnd < 0 ? d.size() : trailerEnd, "/Root");
    p.info = referenceAfter(d, i, trailerEnd < 0 ? d.size() : trailerEnd, "/Info");
    if (objects.empty() || !p.root)
        return *why = QStringLiteral("sin catálogo"), false;

    // Sorted by offset, each object ends where the next one starts, and the last one ends at the
    // table.
    std::sort(
        objects.begin(), objects.end(), [](const Object &a, const Object &b) { return a.start < b.start; });
    for (size_t k = 0; k < objects.size(); ++k) {
        objects[k].end = k + 1 < objects.size() ? objects[k + 1].start : qsizetype(xref);
        qsizetype at = objects[k].start;
        qint64 number = 0;
        qint64 generation = 0;
        // Each offset must point at this entry's own "N G obj", or the byte ranges would be wrong.
        if (!readNumber(d, at, number) || number != objects[k].number || !readNumber(d, at, generation)
            || !readWord(d, at, "obj"))
            return *why = QStringLiteral("objeto %1 mal situado").arg(objects[k].number), false;
    }
    p.firstObject = objects.front().start;
    p.objects = std::move(objects);

    // Every page is looked up: by number in a sorted index, not along the objects one by one,
    // or a file of n pages would cost n times its objects.
    std::vector<std::pair<int, size_t>> byNumber;
    byNumber.reserve(p.objects.size());
    for (size_t k = 0; k < p.objects.size(); ++k)
        byNumber.emplace_back(p.objects[k].number, k);
    std::sort(byNumber.begin(), byNumber.end());
    // Binary search on (number, index) pairs; pairing the number with index 0 gives the first pair
    // with that number.
    auto find = [&](int number) -> const Object * {
        const auto at
            = std::lower_bound(byNumber.cbegin(), byNumber.cend(), std::make_pair(number, size_t(0)));
        return at != byNumber.cend() && at->first == number ? &p.objects[at->second] : nullptr;
    };
    const Object *catalog = find(p.root);
    if (!catalog)
        return *why = QStringLiteral("sin catálogo"), false;
    p.pagesRoot = referenceAfter(d, catalog->start, catalog->end, "/Pages");
    const Object *pages = find(p.pagesRoot);
    if (!pages)
        return *why = QStringLiteral("sin árbol de páginas"), false;
    // Only the root node's /Kids is read, and each kid counts as one page. The brackets must close
    // inside the page tree object.
    const qsizetype kids = d.indexOf("/Kids", pages->start);
    const qsizetype open = d.indexOf('[', kids);
    const qsizetype close = d.indexOf(']', open);
    if (kids < 0 || kids >= pages->end || open < 0 || close < 0 || close >= pages->end)
        return *why = QStringLiteral("sin lista de páginas"), false;
    i = open + 1;
    for (;;) {
        qint64 number = 0;
        qint64 generation = 0;
        // The list ends at the first token that is not a number, normally "]".
        if (!readNumber(d, i, number))
            break;
        if (!readNumber(d, i, generation) || !readWord(d, i, "R") || !find(int(number)))
            return *why = QStringLiteral("lista de páginas ilegible"), false;
        p.kids.push_back(int(number));
    }
    return true;
}

// Where an object's stream data starts (after "stream" and its line end), or its end when it has
// none: object numbers are only rewritten before that.
qsizetype streamDataStart(const QByteArray &d, const Object &o)
{
    // A "stream" keyword counts only when the dictionary's closing ">" comes before it, past any
    // spaces, and a line end follows it; otherwise the search goes on. A CR LF after the keyword
    // counts as one line end.
    qsizetype at = o.start;
    for (;;) {
        at = d.indexOf("stream", at);
        if (at < 0 || at >= o.end)
            return o.end;
        qsizetype before = at - 1;
        while (before > o.start && isSpace(d[before]))
            --before;
        qsizetype after = at + 6;
        if (d[before] == '>' && after < o.end && (d[after] == '\n' || d[after] == '\r')) {
            if (d[after] == '\r' && after + 1 < o.end && d[after + 1] == '\n')
                ++after;
            return after + 1;
        }
        at += 6;
    }
}

// A subset font's six-letter tag made from its new object number, unique in the joined file.
QByteArray subsetTag(int number)
{
    // Base-26 digits with A as zero, written right to left and padded with A. For example, 27 is
    // 1·26+1, which gives "AAAABB". Numbers below 26^6 give distinct tags.
    QByteArray tag(6, 'A');
    for (int k = 5; k >= 0 && number > 0; --k, number /= 26)
        tag[k] = char('A' + number % 26);
    return tag;
}

// The object's dictionary with every "N G R" renumbered through `renumber`, strings left alone.
template <typename Renumber>
bool rewriteHead(
    const QByteArray &d, qsizetype from, qsizetype to, int newNumber, Renumber renumber, QByteArray &out)
{
    // The old "N G obj" header is skipped and replaced by the new number with generation 0.
    qsizetype i = from;
    qint64 skipped = 0;
    readNumber(d, i, skipped);
    readNumber(d, i, skipped);
    readWord(d, i, "obj");
    out += QByteArray::number(newNumber) + " 0 obj";
    while (i < to) {
        const char c = d[i];
        // A literal string is copied verbatim, so digits inside it are never taken for references.
        // depth becomes 1 at the opening parenthesis, and an escaped character is skipped.
        if (c == '(') { // a literal string, with nesting and escapes
            int depth = 0;
            const qsizetype start = i;
            for (; i < to; ++i) {
                if (d[i] == '\\') {
                    ++i;
                } else if (d[i] == '(') {
                    ++depth;
                } else if (d[i] == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
            out += d.mid(start, i - start);
            continue;
        }
        // "/FontName /" is 11 bytes, the tag 6 more and '+' the 18th. Retagging keeps two files'
        // different subsets of one font from sharing a name in the joined file.
        if (c == '/' && d.mid(i, 11) == "/FontName /" && i + 18 <= to && d[i + 17] == '+') {
            out += "/FontName /" + subsetTag(newNumber) + '+';
            i += 18;
            continue;
        }
        // A number that starts after a delimiter is a reference only in the form "N G R" with
        // whitespace between the parts and a delimiter or the dictionary's end after R.
        if (isDigit(c) && (i == from || isDelimiter(d[i - 1]))) {
            qsizetype j = i;
            qint64 number = 0;
            qint64 generation = 0;
            readNumber(d, j, number);
            const qsizetype numberEnd = j;
            qsizetype k = j;
            if (numberEnd < to && isSpace(d[numberEnd]) && readNumber(d, k, generation) && k < to
                && isSpace(d[k]) && readWord(d, k, "R") && k <= to && (k == to || isDelimiter(d[k]))) {
                const int mapped = renumber(int(number));
                // A reference to an object that the file's table does not list stops the whole
                // merge.
                if (mapped <= 0)
                    return false;
                out += QByteArray::number(mapped) + " 0 R";
                i = k;
                continue;
            }
            // A plain number is copied, and scanning resumes after its digits.
            out += d.mid(i, numberEnd - i);
            i = numberEnd;
            continue;
        }
        // For example, the 5 of "1.5" or the 12 of "/F12".
        if (isDigit(c)) { // digits inside a name or a number: copied whole
            const qsizetype start = i;
            while (i < to && isDigit(d[i]))
                ++i;
            out += d.mid(start, i - start);
            continue;
        }
        out += c;
        ++i;
    }
    return true;
}

}

bool merge(
    const std::vector<QByteArray> &files, const std::vector<PageRef> &order, QByteArray *out, QString *error)
{
    QString why;
    std::vector<Parsed> parsed(files.size());
    for (size_t f = 0; f < files.size(); ++f) {
        if (!parse(files[f], parsed[f], &why)) {
            if (error)
                *error = QStringLiteral("PDF intermedio %1 ilegible: %2").arg(f + 1).arg(why);
            return false;
        }
    }
    // Checked after parsing; it also guarantees files[0] exists below.
    if (parsed.empty() || order.empty()) {
        if (error)
            *error = QStringLiteral("No hay páginas que unir.");
        return false;
    }

    // New numbers: 1 information, 2 catalogue, 3 page tree, then every other object file by file.
    constexpr int InfoNumber = 1;
    constexpr int CatalogNumber = 2;
    constexpr int PagesNumber = 3;
    std::vector<std::vector<int>> numbers(files.size());
    int next = PagesNumber + 1;
    for (size_t f = 0; f < files.size(); ++f) {
        const Parsed &p = parsed[f];
        // Indexed by old object number; 0 marks a number with no object.
        numbers[f].assign(size_t(p.size) + 1, 0);
        for (const Object &o : p.objects) {
            // Each file's own catalogue, page tree and information map to the same fixed numbers.
            // So, for example, a page's /Parent in any file becomes "3 0 R".
            if (o.number == p.root)
                numbers[f][o.number] = CatalogNumber;
            else if (o.number == p.pagesRoot)
                numbers[f][o.number] = PagesNumber;
            else if (o.number == p.info)
                numbers[f][o.number] = InfoNumber;
            else
                numbers[f][o.number] = next++;
        }
    }

    QByteArray result;
    result.reserve(std::accumulate(files.begin(), files.end(), qsizetype(0),
        [](qsizetype sum, const QByteArray &b) { return sum + b.size(); }));
    // The header, such as the "%PDF-" line, comes from the first file.
    result += files[0].left(parsed[0].firstObject);
    // -1 marks a number with no object written; it becomes a free entry.
    std::vector<qsizetype> offsets(size_t(next), -1);

    for (size_t f = 0; f < files.size(); ++f) {
        const QByteArray &d = files[f];
        const Parsed &p = parsed[f];
        const std::vector<int> &map = numbers[f];
        // Unknown or out-of-range numbers map to 0, which rewriteHead treats as a broken
        // reference.
        auto renumber = [&map](int n) { return n > 0 && size_t(n) < map.size() ? map[size_t(n)] : 0; };
        for (const Object &o : p.objects) {
            const int number = map[size_t(o.number)];
            // Every file's page tree is replaced by the new one. Only the first file's catalogue
            // and information are kept, and their references are renumbered too.
            if (number == PagesNumber || (f > 0 && (number == CatalogNumber || number == InfoNumber)))
                continue;
            offsets[size_t(number)] = result.size();
            const qsizetype data = streamDataStart(d, o);
            if (!rewriteHead(d, o.start, data, number, renumber, result)) {
                if (error)
                    *error = QStringLiteral("PDF intermedio %1 ilegible: referencia rota en el objeto %2")
                                 .arg(f + 1)
                                 .arg(o.number);
                return false;
            }
            // The stream data and anything else up to the object's end are copied unchanged;
            // numbers in there are not rewritten.
            result.append(d.constData() + data, o.end - data);
        }
    }

    offsets[PagesNumber] = result.size();
    QByteArray tree = QByteArray::number(PagesNumber) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    for (const PageRef &ref : order) {
        if (ref.file < 0 || size_t(ref.file) >= files.size() || ref.page < 0
            || size_t(ref.page) >= parsed[size_t(ref.file)].kids.size()) {
            if (error)
                *error = QStringLiteral("Página %1 del PDF intermedio %2 inexistente.")
                             .arg(ref.page + 1)
                             .arg(ref.file + 1);
            return false;
        }
        // The kid's old number in its own file goes through that file's map.
        tree += QByteArray::number(
                    numbers[size_t(ref.file)][size_t(parsed[size_t(ref.file)].kids[size_t(ref.page)])])
            + " 0 R\n";
    }
    // /Count is the number of entries in order.
    tree += "]\n/Count " + QByteArray::number(qsizetype(order.size()))
        + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    result += tree;
    // The trailer always names 1 0 R, so an empty dictionary stands in when the first file had no
    // /Info.
    if (offsets[InfoNumber] < 0) {
        offsets[InfoNumber] = result.size();
        result += "1 0 obj\n<<\n>>\nendobj\n";
    }

    const qsizetype xref = result.size();
    // Each entry is 20 bytes: a 10-digit offset, a 5-digit generation, the kind and a line end.
    // Entry 0 heads the free list.
    result += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
    for (int n = 1; n < next; ++n) {
        const qsizetype at = offsets[size_t(n)];
        if (at < 0) {
            result += "0000000000 65535 f \n";
            continue;
        }
        result += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    }
    // /Size is next, one past the highest object number written.
    result += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    *out = std::move(result);
    return true;
}

}
