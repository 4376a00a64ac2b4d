#include "report/Spool.h"

#include <QDataStream>

namespace report {

namespace {

void writeItem(QDataStream& s, const Item& i)
{
    s << qint32(i.kind) << i.rect << i.text << i.value << i.displayFormat << i.fontFamily << i.fontSize << i.bold
      << i.italic << i.underline << qint32(i.align) << i.wordWrap << qint32(i.frame) << i.frameWidth << i.color << i.fill
      << i.image << i.smooth << i.objectName << i.bandName << qint32(i.bandType) << qint32(i.bandIndex);
}

void readItem(QDataStream& s, Item& i)
{
    qint32 kind, align, frame, bandType, bandIndex;
    s >> kind >> i.rect >> i.text >> i.value >> i.displayFormat >> i.fontFamily >> i.fontSize >> i.bold >> i.italic
        >> i.underline >> align >> i.wordWrap >> frame >> i.frameWidth >> i.color >> i.fill >> i.image >> i.smooth
        >> i.objectName >> i.bandName >> bandType >> bandIndex;
    i.kind = Item::Kind(kind);
    i.align = Qt::Alignment(align);
    i.frame = frame;
    i.bandType = BandType(bandType);
    i.bandIndex = bandIndex;
}

[[noreturn]] void spoolFailed()
{
    throw Error(QStringLiteral("No se pudo guardar el reporte en un archivo temporal"));
}

} // namespace

std::shared_ptr<PageSpool> PageSpool::lay(Engine& engine)
{
    std::shared_ptr<PageSpool> spool(new PageSpool);
    if (!spool->file_.open())
        spoolFailed();
    QDataStream out(&spool->file_);
    out.setVersion(QDataStream::Qt_6_0);
    spool->setup_ = engine.reportTemplate().page;
    engine.prepareStreamed([&](const PreparedReport& one) {
        spool->setup_ = one.page;
        spool->offsets_.push_back(spool->file_.pos());
        const std::vector<Item>& items = one.pages[0].items;
        out << qint32(items.size());
        for (const Item& i : items)
            writeItem(out, i);
        if (out.status() != QDataStream::Ok)
            spoolFailed();
    });
    if (!spool->file_.flush())
        spoolFailed();
    return spool;
}

PreparedReport PageSpool::page(int index) const
{
    PreparedReport r;
    r.page = setup_;
    r.firstPage = index;
    r.totalPages = pageCount();
    if (index < 0 || index >= pageCount())
        return r;
    if (index != cachedIndex_) {
        if (!file_.seek(offsets_[size_t(index)]))
            spoolFailed();
        QDataStream in(&file_);
        in.setVersion(QDataStream::Qt_6_0);
        qint32 n = 0;
        in >> n;
        cached_.items.assign(size_t(std::max(0, n)), Item());
        for (Item& i : cached_.items)
            readItem(in, i);
        if (in.status() != QDataStream::Ok)
            spoolFailed();
        cachedIndex_ = index;
    }
    r.pages.push_back(cached_);
    return r;
}

PreparedReport PageSpool::whole() const
{
    PreparedReport r;
    r.page = setup_;
    for (int p = 0; p < pageCount(); ++p)
        r.pages.push_back(page(p).pages[0]);
    return r;
}

std::vector<int> PageSpool::find(const QString& needle) const
{
    std::vector<int> out;
    for (int p = 0; p < pageCount(); ++p) {
        const PreparedReport one = page(p);
        for (const Item& i : one.pages[0].items)
            if (i.kind == Item::Text && one.text(i, 0).contains(needle, Qt::CaseInsensitive)) {
                out.push_back(p);
                break;
            }
    }
    return out;
}

void writePdf(const PageSpool& spool, const QString& path, PageRange range, const QString& title)
{
    const int from = range.from > 0 ? range.from : 1;
    const int to = range.to > 0 ? std::min(range.to, spool.pageCount()) : spool.pageCount();
    if (from > to)
        throw Error(QStringLiteral("El rango de páginas %1-%2 no tiene páginas").arg(range.from).arg(range.to));
    PdfFile pdf(path, spool.pageSetup(), title);
    for (int p = from; p <= to; ++p)
        pdf.add(spool.page(p - 1), 0);
    pdf.finish();
}

} // namespace report
