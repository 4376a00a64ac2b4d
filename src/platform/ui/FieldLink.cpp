#include "ui/FieldLink.h"

#include "db/NumberFormat.h"
#include "dialogs/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTime>

namespace ui {

namespace {
const char* const kLinkProperty = "contable_fieldlink";

class LineEditLink : public FieldLink {
public:
    LineEditLink(QLineEdit* e, db::DataSet* ds, const QString& f) : FieldLink(e, ds, f), edit_(e)
    {
        // Texts reach the record as they are typed; numbers and dates once complete, since
        // their partial texts ("-", "1.") are not values yet.
        QObject::connect(e, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (isText() && !store(t.isEmpty() ? QVariant() : QVariant(t)))
                refresh();
        });
        QObject::connect(e, &QLineEdit::editingFinished, this, [this] { commit(); });
        refresh();
    }

    bool commit() override
    {
        const db::DataField* f = field();
        if (!f || !editable() || edit_->text() == shownText(f))
            return true;
        QString t = edit_->text();
        if (formatted() && isNumber(f))
            t = t.trimmed().remove(QLatin1Char(','));
        if (store(t.isEmpty() ? QVariant() : QVariant(t))) {
            if (formatted())
                reshow();
            return true;
        }
        refresh();
        return false;
    }

    void setFormats(const QString& display, const QString& edit) override
    {
        display_ = display;
        edit_format_ = edit;
        if (formatted() && !filtering_) {
            edit_->installEventFilter(this);
            filtering_ = true;
        }
        focused_ = edit_->hasFocus();
        reshow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Entering shows the number as it is typed; leaving first stores what was typed, then
        // shows the display format.
        if (watched == edit_ && formatted()) {
            if (event->type() == QEvent::FocusIn && !focused_) {
                focused_ = true;
                reshow();
            } else if (event->type() == QEvent::FocusOut && focused_) {
                commit();
                focused_ = false;
                reshow();
            }
        }
        return FieldLink::eventFilter(watched, event);
    }

protected:
    bool isText() const
    {
        const db::DataField* f = field();
        return f && (f->type() == db::FieldType::String || f->type() == db::FieldType::Text);
    }
    // The text again in the format of the focus state; whether the box is read-only is left as the
    // form set it.
    void reshow()
    {
        if (storing_)
            return;
        showing_ = true;
        show((ds_ && ds_->isActive() && (!ds_->isEmpty() || editable())) ? field() : nullptr);
        showing_ = false;
    }
    bool formatted() const { return !display_.isEmpty() || !edit_format_.isEmpty(); }
    static bool isNumber(const db::DataField* f)
    {
        switch (f->type()) {
        case db::FieldType::Float:
        case db::FieldType::Integer:
        case db::FieldType::BigInt:
        case db::FieldType::SmallInt: return true;
        default: return false;
        }
    }
    QString shownText(const db::DataField* f) const
    {
        if (!f || f->isNull())
            return QString();
        if (isNumber(f)) {
            const QString& mask = focused_ ? edit_format_ : display_;
            if (!mask.isEmpty())
                return db::formatNumber(mask, f->asFloat());
        }
        switch (f->type()) {
        case db::FieldType::Float: return QString::number(f->asFloat(), 'g', 15);
        case db::FieldType::DateTime:
            return f->asDateTime().time() == QTime(0, 0) ? f->asDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                                                         : f->asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case db::FieldType::Date: return f->asDate().toString(QStringLiteral("dd/MM/yyyy"));
        default: return f->asString();
        }
    }
    void show(const db::DataField* f) override
    {
        const QString text = shownText(f);
        if (edit_->text() != text)
            edit_->setText(text);
        // The column's width, unless the form allows fewer characters.
        if (f && f->def().size > 0 && f->type() == db::FieldType::String && edit_->maxLength() > f->def().size)
            edit_->setMaxLength(f->def().size);
    }
    void setEditable(bool on) override { edit_->setReadOnly(!on); }

private:
    QLineEdit* edit_;
    QString display_, edit_format_;
    bool focused_ = false, filtering_ = false;
};

class CheckBoxLink : public FieldLink {
public:
    CheckBoxLink(QCheckBox* b, db::DataSet* ds, const QString& f) : FieldLink(b, ds, f), box_(b)
    {
        QObject::connect(b, &QCheckBox::toggled, this, [this](bool on) {
            if (showing_)
                return;
            if (!store(on ? QStringLiteral("S") : QStringLiteral("N")))
                refresh();
        });
        refresh();
    }

protected:
    void show(const db::DataField* f) override { box_->setChecked(f && f->asString() == QLatin1String("S")); }
    void setEditable(bool on) override
    {
        box_->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
        box_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }

private:
    QCheckBox* box_;
};

class ComboBoxLink : public FieldLink {
public:
    ComboBoxLink(QComboBox* b, db::DataSet* ds, const QString& f) : FieldLink(b, ds, f), box_(b)
    {
        QObject::connect(b, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (showing_ || i < 0)
                return;
            const QVariant data = box_->itemData(i);
            if (!store(data.isValid() ? data : QVariant(box_->itemText(i))))
                refresh();
        });
        refresh();
    }

protected:
    void show(const db::DataField* f) override
    {
        const QString v = f ? f->asString() : QString();
        int i = box_->findData(v);
        if (i < 0)
            i = box_->findText(v);
        box_->setCurrentIndex(i);
        if (i < 0 && box_->isEditable())
            box_->setEditText(v);
    }
    void setEditable(bool on) override
    {
        box_->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
        box_->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    }

private:
    QComboBox* box_;
};

class MemoLink : public FieldLink {
public:
    MemoLink(QPlainTextEdit* m, db::DataSet* ds, const QString& f) : FieldLink(m, ds, f), memo_(m)
    {
        QObject::connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (showing_)
                return;
            const QString t = memo_->toPlainText();
            if (!store(t.isEmpty() ? QVariant() : QVariant(t)))
                refresh();
        });
        refresh();
    }

protected:
    void show(const db::DataField* f) override
    {
        const QString text = f ? f->asString() : QString();
        if (memo_->toPlainText() != text)
            memo_->setPlainText(text);
    }
    void setEditable(bool on) override { memo_->setReadOnly(!on); }

private:
    QPlainTextEdit* memo_;
};

template <class Link, class Control>
FieldLink* make(Control* c, db::DataSet* ds, const QString& field)
{
    delete FieldLink::of(c);
    return new Link(c, ds, field);
}

} // namespace

FieldLink::FieldLink(QWidget* control, db::DataSet* ds, const QString& field)
    : QObject(control), control_(control), ds_(ds), field_(field)
{
    control->setProperty(kLinkProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    if (ds_)
        ds_->addObserver(this);
}

FieldLink::~FieldLink()
{
    if (ds_)
        ds_->removeObserver(this);
    if (control_ && control_->property(kLinkProperty).value<QObject*>() == this)
        control_->setProperty(kLinkProperty, QVariant());
}

FieldLink* FieldLink::of(QWidget* control)
{
    return control ? dynamic_cast<FieldLink*>(control->property(kLinkProperty).value<QObject*>()) : nullptr;
}

FieldLink* FieldLink::bind(QLineEdit* edit, db::DataSet* ds, const QString& field)
{
    return make<LineEditLink>(edit, ds, field);
}

FieldLink* FieldLink::bind(QCheckBox* box, db::DataSet* ds, const QString& field)
{
    return make<CheckBoxLink>(box, ds, field);
}

FieldLink* FieldLink::bind(QComboBox* box, db::DataSet* ds, const QString& field)
{
    return make<ComboBoxLink>(box, ds, field);
}

FieldLink* FieldLink::bind(QPlainTextEdit* memo, db::DataSet* ds, const QString& field)
{
    return make<MemoLink>(memo, ds, field);
}

void FieldLink::setFormats(QWidget* control, const QString& display, const QString& edit)
{
    if (FieldLink* l = of(control))
        l->setFormats(display, edit);
}

db::DataField* FieldLink::field() const
{
    return ds_ && ds_->isActive() ? ds_->findField(field_) : nullptr;
}

bool FieldLink::commitAll(QWidget* root)
{
    bool ok = true;
    if (!root)
        return ok;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all)
        if (FieldLink* l = of(w))
            ok = l->commit() && ok;
    return ok;
}

bool FieldLink::editable() const
{
    return ds_ && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert);
}

void FieldLink::refresh()
{
    if (storing_)
        return;
    showing_ = true;
    const db::DataField* f = (ds_ && ds_->isActive() && (!ds_->isEmpty() || editable())) ? field() : nullptr;
    show(f);
    const bool puede = editable() && f && !f->def().readOnly;
    if (int(puede) != aplicado_) {
        aplicado_ = int(puede);
        setEditable(puede);
    }
    showing_ = false;
}

void FieldLink::recordChanged(db::DataSet& ds, int row)
{
    if (row == ds.currentRow() || editable())
        refresh();
}

bool FieldLink::store(const QVariant& value)
{
    if (showing_)
        return true;
    db::DataField* f = field();
    if (!f || !editable())
        return false;
    // the record's own notification must not rewrite what is being typed
    storing_ = true;
    try {
        f->setValue(value);
        storing_ = false;
        return true;
    } catch (const db::Abort&) {
    } catch (const db::Error& e) {
        storing_ = false;
        dialogs::current().error(e.message());
        return false;
    } catch (const std::exception& e) {
        storing_ = false;
        dialogs::current().error(QString::fromUtf8(e.what()));
        return false;
    }
    storing_ = false;
    return false;
}

} // namespace ui
