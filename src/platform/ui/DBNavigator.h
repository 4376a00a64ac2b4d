#pragma once

#include "db/DataSet.h"

#include <QWidget>
#include <functional>
#include <set>

class QToolButton;

namespace ui {

// The record navigator of the forms: first, prior, next, last, insert, delete, edit, post, cancel
// and refresh, with the hints of the base forms. It asks nothing before deleting. Before acting
// it runs beforeAction, which refuses the action by throwing db::Abort (quietly) or returning false;
// after acting it runs onClick. A failure of the dataset (a refused post, say) is shown as an error.
class DBNavigator : public QWidget, private db::DataSetObserver {
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return ds_; }
    void setVisibleButtons(const std::set<Button>& buttons);
    bool isShown(Button b) const;
    QToolButton* button(Button b) const { return buttons_[b]; }
    static QString hint(Button b);

    // Acts as a click on the button; true when the action ran.
    bool btnClick(Button b);

    std::function<bool(Button)> beforeAction;
    std::function<void(Button)> onClick;

private:
    void dataSetReset(db::DataSet&) override { updateButtons(); }
    void currentChanged(db::DataSet&, int) override { updateButtons(); }
    void stateChanged(db::DataSet&) override { updateButtons(); }
    void dataSetDestroyed(db::DataSet&) override { setDataSet(nullptr); }
    void updateButtons();

    db::DataSet* ds_ = nullptr;
    QToolButton* buttons_[Refresh + 1];
};

} // namespace ui
