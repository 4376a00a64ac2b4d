#pragma once

#include "db/DataSet.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

// Binds one control to a field of a dataset: the control shows the current record's value and,
// while the dataset is being edited or inserted, what the user types goes into the record at once.
// While the dataset browses the control is read-only, so nothing typed is lost unnoticed. A value
// the field refuses is reported and the control shows the record's value again. The link belongs to
// the control and goes with it.
class FieldLink : public QObject, protected db::DataSetObserver {
public:
    ~FieldLink() override;

    db::DataSet* dataSet() const { return ds_; }
    const QString& fieldName() const { return field_; }
    QWidget* control() const { return control_; }
    db::DataField* field() const;
    // Shows the current value again.
    void refresh();
    // Stores what the control holds and has not reached the record yet (a number being typed);
    // false when the field refused it.
    virtual bool commit() { return true; }
    // Commits every link of the controls inside root (before a post).
    static bool commitAll(QWidget* root);
    // Number masks of a line edit over a numeric field ("###,###,##0.00"): the display format while
    // the box has no focus, the edit format while it is typed in (empty: the plain number). Text read
    // back drops the "," thousands separators. Without formats the box shows the plain number.
    virtual void setFormats(const QString& display, const QString& edit = QString())
    {
        (void)display, (void)edit;
    }
    // The link of the control, when it has one, takes the formats.
    static void setFormats(QWidget* control, const QString& display, const QString& edit = QString());

    // Line edit over any field; numbers and dates are read from the text.
    static FieldLink* bind(QLineEdit* edit, db::DataSet* ds, const QString& field);
    // Check box over a text field holding "S" or "N".
    static FieldLink* bind(QCheckBox* box, db::DataSet* ds, const QString& field);
    // Combo box over a text field: the chosen entry's text, or the data of the entry when the
    // entries carry data (item data), so a caption can stand for a code.
    static FieldLink* bind(QComboBox* box, db::DataSet* ds, const QString& field);
    // Multi-line text over a memo or text field.
    static FieldLink* bind(QPlainTextEdit* memo, db::DataSet* ds, const QString& field);

    // The link of a control, nullptr when it has none.
    static FieldLink* of(QWidget* control);

protected:
    FieldLink(QWidget* control, db::DataSet* ds, const QString& field);
    bool editable() const;
    // Stores a value typed by the user; false (and reported) when the field refused it.
    bool store(const QVariant& value);
    virtual void show(const db::DataField* field) = 0;
    virtual void setEditable(bool on) = 0;

    void dataSetReset(db::DataSet&) override { refresh(); }
    void recordChanged(db::DataSet&, int) override;
    void currentChanged(db::DataSet&, int) override { refresh(); }
    void stateChanged(db::DataSet&) override { refresh(); }
    void dataSetDestroyed(db::DataSet&) override { ds_ = nullptr; }

    QWidget* control_;
    db::DataSet* ds_;
    QString field_;
    bool showing_ = false;
    bool storing_ = false;
    // Editability last applied; a box is switched only when it changes, so a lock the form puts on a
    // box after entering edit mode (a right the user lacks) survives the edits of other fields.
    int aplicado_ = -1;
};

} // namespace ui
