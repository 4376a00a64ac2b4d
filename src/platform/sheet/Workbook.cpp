#include "sheet/Workbook.h"

#include "db/Query.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <freexl.h>
#include <unzip.h>

namespace sheet {

int columnFromReference(const QString& ref)
{
    int col = 0;
    for (QChar c : ref) {
        const char u = c.toUpper().toLatin1();
        if (u < 'A' || u > 'Z')
            break;
        col = col * 26 + (u - 'A' + 1);
    }
    return col;
}

QVariant storedCellValue(const QString& type, const QString& text, const QStringList& shared)
{
    if (type == QLatin1String("s"))
        return shared.value(text.toInt());
    if (type == QLatin1String("b"))
        return text == QLatin1String("1");
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return text;
    return text.toDouble();
}

namespace {

int rowFromReference(const QString& ref)
{
    int i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

// One member of a zip archive; nothing when it is missing. Parts above 200 MB are refused so a
// hostile file cannot exhaust memory.
bool readZipMember(const QString& zip, const QString& name, QByteArray& out)
{
    unzFile z = unzOpen64(QFile::encodeName(zip).constData());
    if (!z)
        return false;
    bool ok = false;
    if (unzLocateFile(z, name.toUtf8().constData(), 0) == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK
            && info.uncompressed_size < 200u * 1024 * 1024 && unzOpenCurrentFile(z) == UNZ_OK) {
            out.resize(qsizetype(info.uncompressed_size));
            qsizetype got = 0;
            int n = 0;
            while (got < out.size() && (n = unzReadCurrentFile(z, out.data() + got, unsigned(out.size() - got))) > 0)
                got += n;
            ok = n >= 0 && got == out.size();
            unzCloseCurrentFile(z);
        }
    }
    unzClose(z);
    return ok;
}

// The text of an <si> or <is> element: every <t> inside it, phonetic runs left out.
QString richText(QXmlStreamReader& x)
{
    const QString end = x.name().toString();
    QString text;
    int skip = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++skip;
            else if (x.name() == QLatin1String("t") && skip == 0)
                text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --skip;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

void place(Workbook::Rows& rows, int row, int col, const QVariant& v)
{
    if (row < 1 || col < 1 || !v.isValid())
        return;
    if (int(rows.size()) < row)
        rows.resize(size_t(row));
    auto& r = rows[size_t(row - 1)];
    if (int(r.size()) < col)
        r.resize(size_t(col));
    r[size_t(col - 1)] = v;
}

// Every row as long as the longest, so the result is a rectangle from A1.
void squareUp(Workbook::Rows& rows)
{
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    for (auto& r : rows)
        r.resize(width);
}

QStringList splitCsvLine(const QString& line, QChar sep)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                    cur += c, ++i;
                else
                    quoted = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == sep) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

} // namespace

Workbook::Workbook() = default;

Workbook::~Workbook()
{
    close();
}

void Workbook::close()
{
    if (xls_)
        freexl_close(xls_);
    xls_ = nullptr;
    open_ = false;
    format_ = Format::None;
    names_.clear();
    xlsxParts_.clear();
    shared_.clear();
    csv_.clear();
}

bool Workbook::open(const QString& path)
{
    close();
    error_.clear();
    path_ = path;
    if (!QFileInfo(path).isFile()) {
        error_ = QStringLiteral("No existe el archivo %1").arg(path);
        return false;
    }
    QFile f(path);
    QByteArray head;
    if (f.open(QIODevice::ReadOnly))
        head = f.read(8);
    f.close();
    bool ok;
    if (head.startsWith("PK"))
        ok = openXlsx(path);
    else if (head.startsWith("\xD0\xCF\x11\xE0"))
        ok = openXls(path);
    else
        ok = openCsv(path);
    open_ = ok;
    if (!ok)
        close();
    return ok;
}

bool Workbook::openXlsx(const QString& path)
{
    QByteArray book, rels, strings;
    if (!readZipMember(path, QStringLiteral("xl/workbook.xml"), book)
        || !readZipMember(path, QStringLiteral("xl/_rels/workbook.xml.rels"), rels)) {
        error_ = QStringLiteral("El archivo %1 no es un libro de hoja de calculo").arg(path);
        return false;
    }
    QHash<QString, QString> targets;
    for (QXmlStreamReader x(rels); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship"))
            targets.insert(x.attributes().value(QLatin1String("Id")).toString(),
                           x.attributes().value(QLatin1String("Target")).toString());
    }
    for (QXmlStreamReader x(book); !x.atEnd();) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("sheet"))
            continue;
        QString rid;
        for (const QXmlStreamAttribute& a : x.attributes())
            if (a.name() == QLatin1String("id"))
                rid = a.value().toString();
        QString target = targets.value(rid);
        if (target.startsWith(QLatin1Char('/')))
            target = target.mid(1);
        else
            target = QStringLiteral("xl/") + target;
        names_ << x.attributes().value(QLatin1String("name")).toString();
        xlsxParts_ << target;
    }
    if (readZipMember(path, QStringLiteral("xl/sharedStrings.xml"), strings)) {
        for (QXmlStreamReader x(strings); !x.atEnd();)
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                shared_ << richText(x);
    }
    format_ = Format::Xlsx;
    return true;
}

bool Workbook::openXls(const QString& path)
{
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        error_ = QStringLiteral("El archivo %1 no es un libro de hoja de calculo").arg(path);
        return false;
    }
    xls_ = h;
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(h, i, &name);
        names_ << QString::fromUtf8(name ? name : "");
    }
    format_ = Format::Xls;
    return true;
}

bool Workbook::openCsv(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("No se pudo leer el archivo %1").arg(path);
        return false;
    }
    const QByteArray raw = f.readAll();
    // UTF-8 when it decodes cleanly, otherwise the workstations' Windows-1252
    QString text = QString::fromUtf8(raw);
    if (text.contains(QChar::ReplacementCharacter))
        text = db::win1252::toUnicode(raw.constData(), int(raw.size()));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString first = lines.value(0);
    const QChar sep = first.count(QLatin1Char(';')) >= first.count(QLatin1Char(',')) && first.contains(QLatin1Char(';'))
                          ? QLatin1Char(';') : QLatin1Char(',');
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList cells = splitCsvLine(lines[r], sep);
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                place(csv_, r + 1, c + 1, cells[c]);
        if (cells.join(QString()).isEmpty() && int(csv_.size()) < r + 1)
            csv_.resize(size_t(r + 1));
    }
    squareUp(csv_);
    names_ << QFileInfo(path).completeBaseName();
    format_ = Format::Csv;
    return true;
}

Workbook::Rows Workbook::readSheet(int index)
{
    if (!open_ || index < 0 || index >= sheetCount())
        return {};
    switch (format_) {
    case Format::Xlsx: return readXlsx(index);
    case Format::Xls: return readXls(index);
    case Format::Csv: return csv_;
    default: return {};
    }
}

Workbook::Rows Workbook::readXlsx(int index)
{
    QByteArray data;
    Rows rows;
    if (!readZipMember(path_, xlsxParts_[index], data))
        return rows;
    QXmlStreamReader x(data);
    int nextRow = 0;
    int curRow = 0, nextCol = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("row")) {
            const QString r = x.attributes().value(QLatin1String("r")).toString();
            curRow = r.isEmpty() ? nextRow + 1 : r.toInt();
            nextRow = curRow;
            nextCol = 0;
        } else if (x.name() == QLatin1String("c")) {
            const QString ref = x.attributes().value(QLatin1String("r")).toString();
            const int col = ref.isEmpty() ? nextCol + 1 : columnFromReference(ref);
            const int row = ref.isEmpty() ? curRow : rowFromReference(ref);
            nextCol = col;
            const QString type = x.attributes().value(QLatin1String("t")).toString();
            QVariant value;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == QLatin1String("c"))
                    break;
                if (!x.isStartElement())
                    continue;
                if (x.name() == QLatin1String("is")) {
                    value = richText(x);
                } else if (x.name() == QLatin1String("v")) {
                    value = storedCellValue(type, x.readElementText(), shared_);
                }
            }
            place(rows, row, col, value);
        }
    }
    squareUp(rows);
    return rows;
}

Workbook::Rows Workbook::readXls(int index)
{
    Rows rows;
    if (freexl_select_active_worksheet(xls_, static_cast<unsigned short>(index)) != FREEXL_OK)
        return rows;
    unsigned int nrows = 0;
    unsigned short ncols = 0;
    if (freexl_worksheet_dimensions(xls_, &nrows, &ncols) != FREEXL_OK)
        return rows;
    for (unsigned int r = 0; r < nrows; ++r)
        for (unsigned short c = 0; c < ncols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls_, r, c, &cell) != FREEXL_OK)
                continue;
            QVariant v;
            switch (cell.type) {
            case FREEXL_CELL_INT: v = double(cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: v = cell.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: v = QString::fromUtf8(cell.value.text_value); break;
            default: break;
            }
            place(rows, int(r) + 1, int(c) + 1, v);
        }
    if (int(rows.size()) < int(nrows))
        rows.resize(nrows);
    squareUp(rows);
    for (auto& r : rows)
        if (int(r.size()) < ncols)
            r.resize(ncols);
    return rows;
}

} // namespace sheet
