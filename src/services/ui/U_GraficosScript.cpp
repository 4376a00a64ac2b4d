#include "services/ui/U_GraficosScript.h"

#include "script/Interpreter.h"
#include "services/ui/U_FormasScript.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImageWriter>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace services {

namespace {

using script::ScriptError;
using script::Value;

bool nombreGS(const QString& n, const char* nombre) { return n == QLatin1String(nombre); }

// The object a value holds; null for any other value (a text is no object).
std::shared_ptr<script::Object> objetoGS(const Value& v)
{
    return v.type() == script::VType::Object ? v.toObject() : nullptr;
}

// ---------------------------------------------------------------- colours

// The classic system colours, fixed so that a drawing comes out the same on every workstation.
constexpr unsigned kColoresSistemaGS[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC,
    0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1};
constexpr long long kClNoneGS = 0x1FFFFFFF, kClDefaultGS = 0x20000000;

// A TColor ($00BBGGRR, or a system colour with the high byte set) as a Qt colour.
QColor colorQtGS(long long c)
{
    if (c == kClNoneGS)
        return QColor(Qt::transparent);
    if (c == kClDefaultGS)
        return QColor(Qt::white);
    const auto u = static_cast<quint32>(c);
    if ((u & 0xFF000000u) == 0xFF000000u) {
        const quint32 i = u & 0xFFu;
        const unsigned rgb = i < std::size(kColoresSistemaGS) ? kColoresSistemaGS[i] : 0xF0F0F0;
        return QColor(QRgb(rgb));
    }
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

long long colorScriptGS(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }

long long sistemaGS(int indice) { return static_cast<qint32>(0xFF000000u | unsigned(indice)); }

void exigirTiposLetraGS()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ScriptError(QStringLiteral("No se puede escribir texto: el programa corre sin interfaz gráfica"));
}

// ---------------------------------------------------------------- font, pen, brush

// Each tells its owner when a script changes it (a shape repaints).
class PiezaGS : public script::Object {
public:
    std::function<void()> alCambiar;

protected:
    void cambio()
    {
        if (alCambiar)
            alCambiar();
    }
};

class FuenteGS : public PiezaGS {
public:
    QString nombre = QStringLiteral("Arial");
    int tamano = 10;
    long long color = sistemaGS(8);  // clWindowText
    int estilo = 0;                  // bits: fsBold, fsItalic, fsUnderline, fsStrikeOut

    QString className() const override { return QStringLiteral("TFont"); }
    QFont qt() const
    {
        QFont f(nombre);
        f.setPointSize(std::max(1, tamano));
        f.setBold(estilo & 1);
        f.setItalic(estilo & 2);
        f.setUnderline(estilo & 4);
        f.setStrikeOut(estilo & 8);
        return f;
    }
    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "NAME")) out = Value(nombre);
        else if (nombreGS(n, "SIZE")) out = Value(tamano);
        else if (nombreGS(n, "COLOR")) out = Value(color);
        else if (nombreGS(n, "STYLE")) {
            auto a = std::make_shared<script::ArrayData>();
            for (int b = 0; b < 4; ++b)
                if (estilo & (1 << b))
                    a->items.push_back(Value(b));
            out = Value::array(a);
        } else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "NAME")) nombre = v.toString();
        else if (nombreGS(n, "SIZE")) tamano = static_cast<int>(v.toInt());
        else if (nombreGS(n, "COLOR")) color = v.toInt();
        else if (nombreGS(n, "STYLE")) {
            estilo = 0;
            if (v.type() == script::VType::Array)
                for (const Value& b : v.toArray()->items)
                    estilo |= 1 << (b.toInt() & 3);
            else if (!v.isEmpty())
                estilo = 1 << (v.toInt() & 3);
        } else return false;
        cambio();
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        auto otra = a.size() == 1 ? std::dynamic_pointer_cast<FuenteGS>(objetoGS(a[0])) : nullptr;
        if (!nombreGS(n, "ASSIGN") || !otra)
            return false;
        copiar(*otra);
        return true;
    }
    void copiar(const FuenteGS& o)
    {
        nombre = o.nombre;
        tamano = o.tamano;
        color = o.color;
        estilo = o.estilo;
        cambio();
    }
};

class LapizGS : public PiezaGS {
public:
    long long color = 0;  // clBlack
    int ancho = 1;
    int estilo = 0;       // psSolid

    QString className() const override { return QStringLiteral("TPen"); }
    QPen qt() const
    {
        static const Qt::PenStyle estilos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
        QPen p(colorQtGS(color));
        p.setWidth(std::max(1, ancho));
        p.setStyle(estilo >= 0 && estilo < 7 ? estilos[estilo] : Qt::SolidLine);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    }
    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "COLOR")) out = Value(color);
        else if (nombreGS(n, "WIDTH")) out = Value(ancho);
        else if (nombreGS(n, "STYLE")) out = Value(estilo);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "COLOR")) color = v.toInt();
        else if (nombreGS(n, "WIDTH")) ancho = static_cast<int>(v.toInt());
        else if (nombreGS(n, "STYLE")) estilo = static_cast<int>(v.toInt());
        else return false;
        cambio();
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        auto otro = a.size() == 1 ? std::dynamic_pointer_cast<LapizGS>(objetoGS(a[0])) : nullptr;
        if (!nombreGS(n, "ASSIGN") || !otro)
            return false;
        copiar(*otro);
        return true;
    }
    void copiar(const LapizGS& o)
    {
        color = o.color;
        ancho = o.ancho;
        estilo = o.estilo;
        cambio();
    }
};

class BrochaGS : public PiezaGS {
public:
    long long color = 0xFFFFFF;  // clWhite
    int estilo = 0;              // bsSolid

    QString className() const override { return QStringLiteral("TBrush"); }
    bool vacia() const { return estilo == 1 || color == kClNoneGS; }
    QBrush qt() const
    {
        static const Qt::BrushStyle estilos[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (vacia())
            return QBrush(Qt::NoBrush);
        return QBrush(colorQtGS(color), estilo >= 0 && estilo < 8 ? estilos[estilo] : Qt::SolidPattern);
    }
    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "COLOR")) out = Value(color);
        else if (nombreGS(n, "STYLE")) out = Value(estilo);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "COLOR")) color = v.toInt();
        else if (nombreGS(n, "STYLE")) estilo = static_cast<int>(v.toInt());
        else return false;
        cambio();
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        auto otra = a.size() == 1 ? std::dynamic_pointer_cast<BrochaGS>(objetoGS(a[0])) : nullptr;
        if (!nombreGS(n, "ASSIGN") || !otra)
            return false;
        copiar(*otra);
        return true;
    }
    void copiar(const BrochaGS& o)
    {
        color = o.color;
        estilo = o.estilo;
        cambio();
    }
};

class RectGS : public script::Object {
public:
    long long l = 0, t = 0, r = 0, b = 0;
    QString className() const override { return QStringLiteral("TRect"); }
    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "LEFT")) out = Value(l);
        else if (nombreGS(n, "TOP")) out = Value(t);
        else if (nombreGS(n, "RIGHT")) out = Value(r);
        else if (nombreGS(n, "BOTTOM")) out = Value(b);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "LEFT")) l = v.toInt();
        else if (nombreGS(n, "TOP")) t = v.toInt();
        else if (nombreGS(n, "RIGHT")) r = v.toInt();
        else if (nombreGS(n, "BOTTOM")) b = v.toInt();
        else return false;
        return true;
    }
};

// The rectangle from (x1, y1) up to, not including, (x2, y2): four numbers or a TRect.
QRect rectanguloGS(const std::vector<Value>& a, const QString& metodo)
{
    int x1, y1, x2, y2;
    if (a.size() == 1) {
        auto r = std::dynamic_pointer_cast<RectGS>(objetoGS(a[0]));
        if (!r)
            throw ScriptError(QStringLiteral("%1 espera un TRect (use Rect(x1, y1, x2, y2))").arg(metodo));
        x1 = int(r->l), y1 = int(r->t), x2 = int(r->r), y2 = int(r->b);
    } else if (a.size() >= 4) {
        x1 = int(a[0].toInt()), y1 = int(a[1].toInt()), x2 = int(a[2].toInt()), y2 = int(a[3].toInt());
    } else {
        throw ScriptError(QStringLiteral("%1 espera x1, y1, x2, y2").arg(metodo));
    }
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// ---------------------------------------------------------------- surface, canvas, bitmap

// The pixels a canvas draws on, shared by a bitmap, its picture and the control that shows it.
struct SuperficieGS {
    QImage imagen;
    std::vector<std::function<void()>> avisos;
    void cambio()
    {
        for (auto& a : avisos)
            a();
    }
    // New pixels are white; the old drawing stays where it fits.
    void tamano(int ancho, int alto)
    {
        ancho = std::max(0, ancho);
        alto = std::max(0, alto);
        if (ancho > 20000 || alto > 20000)
            throw ScriptError(QStringLiteral("La imagen de %1 x %2 es demasiado grande").arg(ancho).arg(alto));
        if (imagen.width() == ancho && imagen.height() == alto)
            return;
        QImage nueva;
        if (ancho > 0 && alto > 0) {
            nueva = QImage(ancho, alto, QImage::Format_RGB32);
            nueva.fill(Qt::white);
            if (!imagen.isNull()) {
                QPainter p(&nueva);
                p.drawImage(0, 0, imagen);
            }
        }
        imagen = nueva;
        cambio();
    }
};

class BitmapGS;

class LienzoGS : public script::Object {
public:
    explicit LienzoGS(std::shared_ptr<SuperficieGS> s)
        : sup_(std::move(s)), lapiz_(std::make_shared<LapizGS>()), brocha_(std::make_shared<BrochaGS>()), fuente_(std::make_shared<FuenteGS>()) {}
    QString className() const override { return QStringLiteral("TCanvas"); }

    // Before drawing: an image control sizes its empty picture to itself.
    std::function<void()> preparar;

    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "PEN")) out = Value::object(lapiz_);
        else if (nombreGS(n, "BRUSH")) out = Value::object(brocha_);
        else if (nombreGS(n, "FONT")) out = Value::object(fuente_);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (auto p = std::dynamic_pointer_cast<LapizGS>(objetoGS(v)); p && nombreGS(n, "PEN")) lapiz_->copiar(*p);
        else if (auto b = std::dynamic_pointer_cast<BrochaGS>(objetoGS(v)); b && nombreGS(n, "BRUSH")) brocha_->copiar(*b);
        else if (auto f = std::dynamic_pointer_cast<FuenteGS>(objetoGS(v)); f && nombreGS(n, "FONT")) fuente_->copiar(*f);
        else return false;
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override;
    bool getIndexed(const QString& p, const std::vector<Value>& idx, Value& out) override
    {
        if (!nombreGS(p, "PIXELS") || idx.size() != 2)
            return false;
        listo();
        const int x = int(idx[0].toInt()), y = int(idx[1].toInt());
        // outside the picture: the invalid colour, as the system answers
        out = sup_->imagen.valid(x, y) ? Value(colorScriptGS(sup_->imagen.pixel(x, y))) : Value(-1);
        return true;
    }
    bool setIndexed(const QString& p, const std::vector<Value>& idx, const Value& v) override
    {
        if (!nombreGS(p, "PIXELS") || idx.size() != 2)
            return false;
        listo();
        const int x = int(idx[0].toInt()), y = int(idx[1].toInt());
        if (sup_->imagen.valid(x, y)) {
            sup_->imagen.setPixel(x, y, colorQtGS(v.toInt()).rgb());
            sup_->cambio();
        }
        return true;
    }

private:
    std::shared_ptr<SuperficieGS> sup_;
    std::shared_ptr<LapizGS> lapiz_;
    std::shared_ptr<BrochaGS> brocha_;
    std::shared_ptr<FuenteGS> fuente_;
    QPoint pos_;

    void listo()
    {
        if (preparar)
            preparar();
        if (sup_->imagen.isNull())
            throw ScriptError(QStringLiteral("El lienzo no tiene tamaño: fije antes Width y Height"));
    }
    template <class F>
    void pintar(F&& f)
    {
        listo();
        {
            QPainter p(&sup_->imagen);
            p.setPen(lapiz_->qt());
            p.setBrush(brocha_->qt());
            f(p);
        }
        sup_->cambio();
    }
};

class BitmapGS : public script::Object {
public:
    BitmapGS(std::shared_ptr<SuperficieGS> s, std::function<bool()> restringido)
        : sup_(std::move(s)), restringido_(std::move(restringido)) {}
    QString className() const override { return QStringLiteral("TBitmap"); }
    SuperficieGS& superficie() { return *sup_; }
    std::shared_ptr<LienzoGS> lienzo()
    {
        if (!lienzo_)
            lienzo_ = std::make_shared<LienzoGS>(sup_);
        return lienzo_;
    }

    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "WIDTH")) out = Value(sup_->imagen.width());
        else if (nombreGS(n, "HEIGHT")) out = Value(sup_->imagen.height());
        else if (nombreGS(n, "EMPTY")) out = Value(sup_->imagen.isNull());
        else if (nombreGS(n, "CANVAS")) out = Value::object(lienzo());
        else if (nombreGS(n, "TRANSPARENT")) out = Value(transparente_);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "WIDTH")) {
            anchoPedido_ = int(v.toInt());
            sup_->tamano(anchoPedido_, sup_->imagen.isNull() ? altoPedido_ : sup_->imagen.height());
        } else if (nombreGS(n, "HEIGHT")) {
            altoPedido_ = int(v.toInt());
            sup_->tamano(sup_->imagen.isNull() ? anchoPedido_ : sup_->imagen.width(), altoPedido_);
        } else if (nombreGS(n, "TRANSPARENT")) transparente_ = v.toBool();
        else return false;
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        if (nombreGS(n, "LOADFROMFILE") && a.size() == 1) {
            cargar(a[0].toString());
            return true;
        }
        if (nombreGS(n, "SAVETOFILE") && a.size() == 1) {
            guardar(a[0].toString());
            return true;
        }
        if (nombreGS(n, "SETSIZE") && a.size() == 2) {
            anchoPedido_ = int(a[0].toInt());
            altoPedido_ = int(a[1].toInt());
            sup_->tamano(anchoPedido_, altoPedido_);
            return true;
        }
        if (nombreGS(n, "ASSIGN") && a.size() == 1) {
            asignar(a[0]);
            return true;
        }
        return false;
    }

    void asignar(const Value& v);
    void cargar(const QString& ruta)
    {
        archivosPermitidos();
        QImage img(ruta);
        if (img.isNull())
            throw ScriptError(QStringLiteral("No se pudo leer la imagen %1").arg(ruta), QStringLiteral("EInOutError"));
        sup_->imagen = img.convertToFormat(QImage::Format_RGB32);
        sup_->cambio();
    }
    void guardar(const QString& ruta)
    {
        archivosPermitidos();
        if (sup_->imagen.isNull())
            throw ScriptError(QStringLiteral("La imagen está vacía: no hay nada que guardar en %1").arg(ruta), QStringLiteral("EInvalidGraphic"));
        // the format follows the file's extension; without a known one, a bitmap file
        QByteArray formato = QFileInfo(ruta).suffix().toLower().toLatin1();
        if (!QImageWriter::supportedImageFormats().contains(formato))
            formato = "bmp";
        if (!sup_->imagen.save(ruta, formato.constData()))
            throw ScriptError(QStringLiteral("No se pudo guardar la imagen %1").arg(ruta), QStringLiteral("EInOutError"));
    }

private:
    std::shared_ptr<SuperficieGS> sup_;
    std::function<bool()> restringido_;
    std::shared_ptr<LienzoGS> lienzo_;
    int anchoPedido_ = 0, altoPedido_ = 0;  // a size given before the other one
    bool transparente_ = false;

    void archivosPermitidos()
    {
        if (restringido_ && restringido_())
            throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
    }
};

class PictureGS : public script::Object {
public:
    explicit PictureGS(std::shared_ptr<BitmapGS> b) : bitmap_(std::move(b)) {}
    QString className() const override { return QStringLiteral("TPicture"); }
    std::shared_ptr<BitmapGS> bitmap() { return bitmap_; }

    bool getProperty(const QString& n, Value& out) override
    {
        if (nombreGS(n, "BITMAP") || nombreGS(n, "GRAPHIC")) out = Value::object(bitmap_);
        else if (nombreGS(n, "WIDTH") || nombreGS(n, "HEIGHT")) return bitmap_->getProperty(n, out);
        else return false;
        return true;
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        if (!nombreGS(n, "BITMAP") && !nombreGS(n, "GRAPHIC"))
            return false;
        bitmap_->asignar(v);
        return true;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value& out) override
    {
        if (nombreGS(n, "LOADFROMFILE") || nombreGS(n, "SAVETOFILE") || nombreGS(n, "ASSIGN"))
            return bitmap_->callMethod(n, a, out);
        return false;
    }

private:
    std::shared_ptr<BitmapGS> bitmap_;
};

void BitmapGS::asignar(const Value& v)
{
    if (v.isEmpty()) {  // nil empties the picture
        sup_->imagen = QImage();
        sup_->cambio();
        return;
    }
    auto o = objetoGS(v);
    std::shared_ptr<BitmapGS> otro = std::dynamic_pointer_cast<BitmapGS>(o);
    if (auto p = std::dynamic_pointer_cast<PictureGS>(o))
        otro = p->bitmap();
    if (!otro)
        throw ScriptError(QStringLiteral("Solo un TBitmap o un TPicture se puede asignar a una imagen"));
    if (otro.get() == this)
        return;
    sup_->imagen = otro->superficie().imagen.copy();
    sup_->cambio();
}

bool LienzoGS::callMethod(const QString& n, std::vector<Value>& a, Value& out)
{
    auto entero = [&](size_t i) { return int(a[i].toInt()); };
    if (nombreGS(n, "MOVETO") && a.size() == 2) {
        pos_ = QPoint(entero(0), entero(1));
        return true;
    }
    if (nombreGS(n, "LINETO") && a.size() == 2) {
        const QPoint hasta(entero(0), entero(1));
        pintar([&](QPainter& p) { p.drawLine(pos_, hasta); });
        pos_ = hasta;
        return true;
    }
    if (nombreGS(n, "RECTANGLE") || nombreGS(n, "ELLIPSE") || nombreGS(n, "FRAMERECT") || nombreGS(n, "FILLRECT")) {
        const QRect r = rectanguloGS(a, n);
        if (r.isEmpty())
            return true;
        // pen on the outermost pixels, the brush inside; right and bottom edges left out
        const QRect contorno(r.x(), r.y(), r.width() - 1, r.height() - 1);
        pintar([&](QPainter& p) {
            if (nombreGS(n, "FILLRECT")) {
                if (!brocha_->vacia())
                    p.fillRect(r, brocha_->qt());
            } else if (nombreGS(n, "FRAMERECT")) {
                p.setPen(QPen(colorQtGS(brocha_->color), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(contorno);
            } else if (nombreGS(n, "RECTANGLE")) {
                p.drawRect(contorno);
            } else {
                p.drawEllipse(contorno);
            }
        });
        return true;
    }
    if (nombreGS(n, "ROUNDRECT") && a.size() == 6) {
        const QRect r = rectanguloGS(a, n);
        pintar([&](QPainter& p) { p.drawRoundedRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1), entero(4) / 2.0, entero(5) / 2.0); });
        return true;
    }
    if (nombreGS(n, "TEXTOUT") && a.size() == 3) {
        exigirTiposLetraGS();
        const QString texto = a[2].toString();
        const QPoint en(entero(0), entero(1));
        int ancho = 0;
        pintar([&](QPainter& p) {
            p.setFont(fuente_->qt());
            const QFontMetrics fm(p.font(), p.device());
            ancho = fm.horizontalAdvance(texto);
            if (!brocha_->vacia())
                p.fillRect(QRect(en, QSize(ancho, fm.height())), colorQtGS(brocha_->color));
            p.setPen(colorQtGS(fuente_->color));
            p.drawText(en.x(), en.y() + fm.ascent(), texto);
        });
        pos_ = QPoint(en.x() + ancho, en.y());
        return true;
    }
    if ((nombreGS(n, "TEXTWIDTH") || nombreGS(n, "TEXTHEIGHT")) && a.size() == 1) {
        exigirTiposLetraGS();
        const QFontMetrics fm(fuente_->qt());
        out = Value(nombreGS(n, "TEXTWIDTH") ? fm.horizontalAdvance(a[0].toString()) : fm.height());
        return true;
    }
    if ((nombreGS(n, "DRAW") && a.size() == 3) || (nombreGS(n, "STRETCHDRAW") && a.size() == 2)) {
        auto o = objetoGS(a.back());
        std::shared_ptr<BitmapGS> b = std::dynamic_pointer_cast<BitmapGS>(o);
        if (auto p = std::dynamic_pointer_cast<PictureGS>(o))
            b = p->bitmap();
        if (!b)
            throw ScriptError(QStringLiteral("%1 espera un TBitmap o un TPicture").arg(n));
        const QImage img = b->superficie().imagen;
        if (img.isNull())
            return true;
        if (nombreGS(n, "DRAW"))
            pintar([&](QPainter& p) { p.drawImage(entero(0), entero(1), img); });
        else {
            const QRect r = rectanguloGS({a[0]}, n);
            pintar([&](QPainter& p) { p.drawImage(r, img); });
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- controls

// A picture control: the shared control properties, Parent and Create(AOwner).
class ControlGraficoGS : public ControlVisualScript {
public:
    ~ControlGraficoGS() override
    {
        if (w_ && !w_->parentWidget())
            delete w_.data();
    }
    QWidget* widget() const override { return w_; }
    bool getProperty(const QString& n, Value& out) override
    {
        vivo();
        return PropiedadControlScript(w_, n, out) || propiedad(n, out);
    }
    bool setProperty(const QString& n, const Value& v) override
    {
        vivo();
        if (fijarPropiedad(n, v))
            return true;
        const bool hecho = FijarPropiedadControlScript(w_, n, v, padre_);
        if (hecho && (nombreGS(n, "WIDTH") || nombreGS(n, "HEIGHT")))
            redimensionado();
        return hecho;
    }
    bool callMethod(const QString& n, std::vector<Value>& a, Value&) override
    {
        vivo();
        if (a.empty() && (nombreGS(n, "REFRESH") || nombreGS(n, "REPAINT") || nombreGS(n, "INVALIDATE"))) {
            w_->update();
            return true;
        }
        return false;
    }
    void ponerEn(const Value& dueno)
    {
        if (std::dynamic_pointer_cast<ControlVisualScript>(objetoGS(dueno)))
            FijarPropiedadControlScript(w_, QStringLiteral("PARENT"), dueno, padre_);
    }

protected:
    QPointer<QWidget> w_;
    std::shared_ptr<script::Object> padre_;

    void vivo()
    {
        if (!w_)
            throw ScriptError(QStringLiteral("El control ya fue liberado"));
    }
    virtual bool propiedad(const QString&, Value&) { return false; }
    virtual bool fijarPropiedad(const QString&, const Value&) { return false; }
    virtual void redimensionado() {}
};

// TImage: a label that shows its picture.
class ImagenGS : public ControlGraficoGS {
public:
    explicit ImagenGS(std::function<bool()> restringido)
    {
        auto* l = new QLabel;
        l->resize(105, 105);
        w_ = l;
        sup_ = std::make_shared<SuperficieGS>();
        QPointer<QLabel> etiqueta = l;
        sup_->avisos.push_back([this, etiqueta] {
            if (etiqueta)
                mostrar();
        });
        picture_ = std::make_shared<PictureGS>(std::make_shared<BitmapGS>(sup_, std::move(restringido)));
    }
    ~ImagenGS() override { sup_->avisos.clear(); }
    QString className() const override { return QStringLiteral("TImage"); }

protected:
    bool propiedad(const QString& n, Value& out) override
    {
        if (nombreGS(n, "PICTURE")) out = Value::object(picture_);
        else if (nombreGS(n, "CANVAS")) {
            auto c = picture_->bitmap()->lienzo();
            // drawing on an empty image gives it the control's size first
            QPointer<QWidget> w = w_;
            auto sup = sup_;
            c->preparar = [w, sup] {
                if (sup->imagen.isNull() && w)
                    sup->tamano(w->width(), w->height());
            };
            out = Value::object(c);
        } else if (nombreGS(n, "STRETCH")) out = Value(estirar_);
        else if (nombreGS(n, "CENTER")) out = Value(centrar_);
        else if (nombreGS(n, "AUTOSIZE")) out = Value(ajustar_);
        else if (nombreGS(n, "PROPORTIONAL")) out = Value(proporcional_);
        else if (nombreGS(n, "TRANSPARENT")) out = Value(false);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "PICTURE")) picture_->bitmap()->asignar(v);
        else if (nombreGS(n, "STRETCH")) estirar_ = v.toBool();
        else if (nombreGS(n, "CENTER")) centrar_ = v.toBool();
        else if (nombreGS(n, "AUTOSIZE")) ajustar_ = v.toBool();
        else if (nombreGS(n, "PROPORTIONAL")) proporcional_ = v.toBool();
        else if (nombreGS(n, "TRANSPARENT")) return true;
        else return false;
        mostrar();
        return true;
    }

private:
    std::shared_ptr<SuperficieGS> sup_;
    std::shared_ptr<PictureGS> picture_;
    bool estirar_ = false, centrar_ = false, ajustar_ = false, proporcional_ = false;

    void mostrar()
    {
        auto* l = qobject_cast<QLabel*>(w_.data());
        if (!l)
            return;
        const QImage& img = sup_->imagen;
        if (ajustar_ && !img.isNull())
            l->resize(img.size());
        l->setAlignment(centrar_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        if (img.isNull())
            l->clear();
        else if (estirar_)
            l->setPixmap(QPixmap::fromImage(img.scaled(l->size(), proporcional_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio)));
        else
            l->setPixmap(QPixmap::fromImage(img));
    }
};

// TPaintBox: a canvas the size of the control, shown as it is drawn.
class LienzoWidgetGS : public QWidget {
public:
    std::shared_ptr<SuperficieGS> sup = std::make_shared<SuperficieGS>();

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (sup->imagen.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, sup->imagen);
    }
};

class CajaPinturaGS : public ControlGraficoGS {
public:
    CajaPinturaGS()
    {
        auto* w = new LienzoWidgetGS;
        w->resize(105, 105);
        w_ = w;
        sup_ = w->sup;
        QPointer<QWidget> vista = w;
        sup_->avisos.push_back([vista] {
            if (vista)
                vista->update();
        });
        lienzo_ = std::make_shared<LienzoGS>(sup_);
        lienzo_->preparar = [vista, sup = sup_] {
            if (vista && sup->imagen.size() != vista->size())
                sup->tamano(vista->width(), vista->height());
        };
    }
    QString className() const override { return QStringLiteral("TPaintBox"); }

protected:
    bool propiedad(const QString& n, Value& out) override
    {
        if (!nombreGS(n, "CANVAS"))
            return false;
        out = Value::object(lienzo_);
        return true;
    }

private:
    std::shared_ptr<SuperficieGS> sup_;
    std::shared_ptr<LienzoGS> lienzo_;
};

// TShape: a rectangle, square, rounded rectangle or square, ellipse or circle with its pen and brush.
class FiguraWidgetGS : public QWidget {
public:
    int forma = 0;  // stRectangle
    std::shared_ptr<LapizGS> lapiz = std::make_shared<LapizGS>();
    std::shared_ptr<BrochaGS> brocha = std::make_shared<BrochaGS>();

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(lapiz->qt());
        p.setBrush(brocha->qt());
        const int medio = lapiz->ancho / 2;
        QRect r = rect().adjusted(medio, medio, -medio - 1, -medio - 1);
        if (forma == 1 || forma == 3 || forma == 5) {  // the square kinds are centred
            const int lado = std::min(r.width(), r.height());
            r = QRect(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
        }
        if (forma == 4 || forma == 5)
            p.drawEllipse(r);
        else if (forma == 2 || forma == 3)
            p.drawRoundedRect(r, std::min(r.width(), r.height()) / 4.0, std::min(r.width(), r.height()) / 4.0);
        else
            p.drawRect(r);
    }
};

class FiguraGS : public ControlGraficoGS {
public:
    FiguraGS()
    {
        auto* f = new FiguraWidgetGS;
        f->resize(65, 65);
        w_ = f;
        QPointer<QWidget> vista = f;
        auto repintar = [vista] {
            if (vista)
                vista->update();
        };
        f->lapiz->alCambiar = repintar;
        f->brocha->alCambiar = repintar;
    }
    QString className() const override { return QStringLiteral("TShape"); }

protected:
    FiguraWidgetGS* figura() const { return static_cast<FiguraWidgetGS*>(w_.data()); }
    bool propiedad(const QString& n, Value& out) override
    {
        if (nombreGS(n, "SHAPE")) out = Value(figura()->forma);
        else if (nombreGS(n, "PEN")) out = Value::object(figura()->lapiz);
        else if (nombreGS(n, "BRUSH")) out = Value::object(figura()->brocha);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "SHAPE")) {
            figura()->forma = static_cast<int>(v.toInt());
            figura()->update();
        } else if (auto p = std::dynamic_pointer_cast<LapizGS>(objetoGS(v)); p && nombreGS(n, "PEN")) {
            figura()->lapiz->copiar(*p);
        } else if (auto b = std::dynamic_pointer_cast<BrochaGS>(objetoGS(v)); b && nombreGS(n, "BRUSH")) {
            figura()->brocha->copiar(*b);
        } else {
            return false;
        }
        return true;
    }
};

// TBevel: a sunken or raised box, frame or line.
class BiselGS : public ControlGraficoGS {
public:
    BiselGS()
    {
        auto* f = new QFrame;
        f->resize(50, 50);
        w_ = f;
        aplicar();
    }
    QString className() const override { return QStringLiteral("TBevel"); }

protected:
    bool propiedad(const QString& n, Value& out) override
    {
        if (nombreGS(n, "SHAPE")) out = Value(forma_);
        else if (nombreGS(n, "STYLE")) out = Value(estilo_);
        else return false;
        return true;
    }
    bool fijarPropiedad(const QString& n, const Value& v) override
    {
        if (nombreGS(n, "SHAPE")) forma_ = static_cast<int>(v.toInt());
        else if (nombreGS(n, "STYLE")) estilo_ = static_cast<int>(v.toInt());
        else return false;
        aplicar();
        return true;
    }

private:
    int forma_ = 0;   // bsBox
    int estilo_ = 0;  // bsLowered

    void aplicar()
    {
        auto* f = qobject_cast<QFrame*>(w_.data());
        static const QFrame::Shape formas[] = {QFrame::Panel, QFrame::Box, QFrame::HLine, QFrame::HLine, QFrame::VLine, QFrame::VLine, QFrame::NoFrame};
        f->setFrameShape(forma_ >= 0 && forma_ < 7 ? formas[forma_] : QFrame::Panel);
        f->setFrameShadow(estilo_ == 1 ? QFrame::Raised : QFrame::Sunken);
    }
};

// The background role a control's Color paints: the text area of the input controls, else the window.
QPalette::ColorRole fondoGS(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) ? QPalette::Base
                                                                                                                : QPalette::Window;
}

void aplicarFuenteGS(QWidget* w, const FuenteGS& f)
{
    w->setFont(f.qt());
    QPalette pal = w->palette();
    const QColor c = colorQtGS(f.color);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(r, c);
    w->setPalette(pal);
}

} // namespace

std::shared_ptr<script::Object> FuenteDeControlScript(QWidget* w)
{
    auto f = std::make_shared<FuenteGS>();
    const QFont q = w->font();
    f->nombre = q.family();
    f->tamano = q.pointSize() > 0 ? q.pointSize() : 10;
    f->estilo = (q.bold() ? 1 : 0) | (q.italic() ? 2 : 0) | (q.underline() ? 4 : 0) | (q.strikeOut() ? 8 : 0);
    f->color = colorScriptGS(w->palette().color(QPalette::WindowText).rgb());
    QPointer<QWidget> control = w;
    FuenteGS* propia = f.get();  // the callback lives inside the font
    f->alCambiar = [control, propia] {
        if (control)
            aplicarFuenteGS(control, *propia);
    };
    return f;
}

void AsignarFuenteControlScript(QWidget* w, const Value& fuente)
{
    auto f = std::dynamic_pointer_cast<FuenteGS>(objetoGS(fuente));
    if (!f)
        throw ScriptError(QStringLiteral("Font espera un TFont"));
    aplicarFuenteGS(w, *f);
}

long long ColorDeControlScript(QWidget* w)
{
    const QVariant propio = w->property("colorScript");
    if (propio.isValid())
        return propio.toLongLong();
    return fondoGS(w) == QPalette::Base ? sistemaGS(5) : sistemaGS(15);  // clWindow, clBtnFace
}

void FijarColorControlScript(QWidget* w, long long color)
{
    w->setProperty("colorScript", color);
    QPalette pal = w->palette();
    pal.setColor(fondoGS(w), colorQtGS(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void RegistrarGraficosScript(script::Interpreter& in, std::function<bool()> restringido)
{
    const std::pair<const char*, long long> colores[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080}, {"clNavy", 0x800000},
        {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},
        {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF}, {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF}, {"clLtGray", 0xC0C0C0}, {"clDkGray", 0x808080}, {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0}, {"clNone", kClNoneGS},
        {"clDefault", kClDefaultGS}};
    for (const auto& [nombre, valor] : colores)
        in.addConstant(QLatin1String(nombre), Value(valor));
    const char* const sistema[] = {"clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu",
                                   "clWindow", "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText",
                                   "clActiveBorder", "clInactiveBorder", "clAppWorkSpace", "clHighlight", "clHighlightText",
                                   "clBtnFace", "clBtnShadow", "clGrayText", "clBtnText", "clInactiveCaptionText",
                                   "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText", "clInfoBk"};
    for (int i = 0; i < static_cast<int>(std::size(sistema)); ++i)
        in.addConstant(QLatin1String(sistema[i]), Value(sistemaGS(i)));
    // ordinal constants of the font style, pen, brush, shape and bevel types
    const std::vector<std::vector<const char*>> ordinales = {
        {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
        {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
        {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"},
        {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"},
        {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"},
        {"bsLowered", "bsRaised"}};
    for (const auto& tipo : ordinales)
        for (size_t i = 0; i < tipo.size(); ++i)
            in.addConstant(QLatin1String(tipo[i]), Value(static_cast<long long>(i)));

    in.addClass(QStringLiteral("TFont"), [](std::vector<Value>&) { return std::make_shared<FuenteGS>(); });
    in.addClass(QStringLiteral("TPen"), [](std::vector<Value>&) { return std::make_shared<LapizGS>(); });
    in.addClass(QStringLiteral("TBrush"), [](std::vector<Value>&) { return std::make_shared<BrochaGS>(); });
    in.addClass(QStringLiteral("TRect"), [](std::vector<Value>&) { return std::make_shared<RectGS>(); });
    in.addClass(QStringLiteral("TCanvas"), [](std::vector<Value>&) { return std::make_shared<LienzoGS>(std::make_shared<SuperficieGS>()); });
    auto bitmap = [restringido](std::vector<Value>&) -> std::shared_ptr<script::Object> {
        return std::make_shared<BitmapGS>(std::make_shared<SuperficieGS>(), restringido);
    };
    in.addClass(QStringLiteral("TBitmap"), bitmap);
    in.addClass(QStringLiteral("TGraphic"), bitmap);
    in.addClass(QStringLiteral("TPicture"), [restringido](std::vector<Value>&) {
        return std::make_shared<PictureGS>(std::make_shared<BitmapGS>(std::make_shared<SuperficieGS>(), restringido));
    });
    in.addFunction(QStringLiteral("function Rect(ALeft, ATop, ARight, ABottom: Integer): TRect"),
                   [](const QString&, std::vector<Value>& a) {
                       auto r = std::make_shared<RectGS>();
                       r->l = a[0].toInt();
                       r->t = a[1].toInt();
                       r->r = a[2].toInt();
                       r->b = a[3].toInt();
                       return Value::object(r);
                   });

    auto control = [](const QString& clase, std::function<std::shared_ptr<ControlGraficoGS>()> crear) {
        return [clase, crear](std::vector<Value>& args) -> std::shared_ptr<script::Object> {
            ExigirPantallaScript(clase);
            auto c = crear();
            if (!args.empty())
                c->ponerEn(args[0]);  // Create(AOwner): on the owner's form
            return c;
        };
    };
    in.addClass(QStringLiteral("TImage"), control(QStringLiteral("TImage"), [restringido] { return std::make_shared<ImagenGS>(restringido); }));
    in.addClass(QStringLiteral("TPaintBox"), control(QStringLiteral("TPaintBox"), [] { return std::make_shared<CajaPinturaGS>(); }));
    in.addClass(QStringLiteral("TShape"), control(QStringLiteral("TShape"), [] { return std::make_shared<FiguraGS>(); }));
    in.addClass(QStringLiteral("TBevel"), control(QStringLiteral("TBevel"), [] { return std::make_shared<BiselGS>(); }));
}

} // namespace services
