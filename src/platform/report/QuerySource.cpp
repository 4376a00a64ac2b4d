#include "report/Engine.h"

#include "db/Query.h"

#include <QHash>

namespace report {

namespace {

class QueryRowsSource : public DataSource {
public:
    explicit QueryRowsSource(db::Query* q) : q_(q) {}

    void first() override
    {
        q_->close();
        q_->open();
        if (index_.isEmpty())
            for (int i = 0; i < q_->fieldCount(); ++i)
                index_.insert(q_->field(i).name().toUpper(), i);
        back_ = false;
        empty_ = q_->eof();
        read(current_);
        previous_.clear();
    }
    void next() override
    {
        if (back_) {
            back_ = false;
            return;
        }
        if (q_->eof())
            return;
        std::swap(previous_, current_);
        q_->next();
        if (q_->eof())
            current_ = previous_;  // past the end the last row still reads, as in a dataset
        else
            read(current_);
    }
    void prior() override
    {
        if (!previous_.empty())
            back_ = true;
    }
    bool eof() const override { return !back_ && q_->eof(); }
    bool isEmpty() const override { return empty_; }
    bool value(const QString& field, QVariant& out) const override
    {
        const auto it = index_.constFind(field.toUpper());
        if (it == index_.constEnd())
            return false;
        const std::vector<QVariant>& row = back_ ? previous_ : current_;
        out = size_t(*it) < row.size() ? row[size_t(*it)] : QVariant();
        return true;
    }

private:
    void read(std::vector<QVariant>& row)
    {
        row.clear();
        if (q_->eof())
            return;
        const int n = q_->fieldCount();
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(q_->field(i).value());
    }

    db::Query* q_;
    QHash<QString, int> index_;
    std::vector<QVariant> current_, previous_;
    bool back_ = false;
    bool empty_ = true;
};

} // namespace

std::shared_ptr<DataSource> querySource(db::Query* q) { return std::make_shared<QueryRowsSource>(q); }

} // namespace report
