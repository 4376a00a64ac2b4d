#pragma once

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// Values of the event-script language: a variant that holds an integer, a floating-point number,
// a text, a boolean, a date (days since 30/12/1899, fraction = time of day), an array or a host
// object. Conversions follow the language's variant rules: a text that is not a number raises a
// conversion error instead of reading as 0.
namespace script {

enum class VType : unsigned char { Empty, Null, Int, Float, Str, Bool, Date, Array, Object };

class Value;
class Object;

// Error raised while a script runs. `kind` is the exception class a script sees in `on E: X do`.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const QString& message, const QString& kind = QStringLiteral("Exception"),
                         int line = 0, int column = 0);
    QString message;
    QString kind;
    int line;
    int column;
    bool fatal = false;  // stops the run: a script's except does not catch it (stop request, runaway recursion)
    QString evento;      // the stored event that raised it, set by the event runner
};

struct Heap {
    virtual ~Heap() = default;
};

struct ArrayData : Heap {
    std::vector<Value> items;
    long long low = 0;  // index of items[0]
};

class Value {
public:
    Value() : t_(VType::Empty), i_(0) {}
    Value(int v) : t_(VType::Int), i_(v) {}
    Value(long long v) : t_(VType::Int), i_(v) {}
    Value(double v) : t_(VType::Float), d_(v) {}
    Value(bool v) : t_(VType::Bool), b_(v) {}
    Value(const QString& v) : t_(VType::Str), i_(0), s_(v) {}
    Value(const char* v) : t_(VType::Str), i_(0), s_(QString::fromUtf8(v)) {}
    static Value date(double days) { Value v; v.t_ = VType::Date; v.d_ = days; return v; }
    static Value null() { Value v; v.t_ = VType::Null; return v; }
    static Value array(std::shared_ptr<ArrayData> a) { Value v; v.t_ = VType::Array; v.h_ = std::move(a); return v; }
    static Value object(std::shared_ptr<Object> o);

    VType type() const { return t_; }
    bool isEmpty() const { return t_ == VType::Empty || t_ == VType::Null; }
    bool isNumeric() const { return t_ == VType::Int || t_ == VType::Float || t_ == VType::Date; }
    bool isString() const { return t_ == VType::Str; }

    long long toInt() const;      // floats round half to even; texts must be integers
    double toFloat() const;       // texts must be numbers ('.' as decimal point)
    QString toString() const;     // dates read "dd/mm/yyyy" (with " hh:nn:ss" when they carry a time)
    bool toBool() const;
    double toDate() const;        // texts are read as dd/mm/yyyy
    std::shared_ptr<ArrayData> toArray() const;
    std::shared_ptr<Object> toObject() const;  // null pointer for an empty value

    // Direct access for the evaluator's fast paths; valid only for the matching type.
    long long rawInt() const { return i_; }
    double rawFloat() const { return d_; }
    const QString& rawString() const { return s_; }
    QString& rawString() { return s_; }

private:
    VType t_;
    union {
        long long i_;
        double d_;
        bool b_;
    };
    QString s_;
    std::shared_ptr<Heap> h_;
};

// Host objects reachable from scripts (TStringList, datasets, objects the host adds). Names come
// upper-cased. Each call returns false when the object has no such member.
class Object : public Heap, public std::enable_shared_from_this<Object> {
public:
    virtual QString className() const = 0;
    virtual bool getProperty(const QString& name, Value& out);
    virtual bool setProperty(const QString& name, const Value& value);
    // args of var parameters may be changed in place; they are written back to the script.
    virtual bool callMethod(const QString& name, std::vector<Value>& args, Value& result);
    // obj[i] (default indexed property) and obj.Name[i].
    virtual bool getIndexed(const QString& property, const std::vector<Value>& index, Value& out);
    virtual bool setIndexed(const QString& property, const std::vector<Value>& index, const Value& value);
};

// Text conversions shared by the evaluator and the standard routines.
bool parseNumber(const QString& text, double& out);          // '.' decimal point, surrounding blanks allowed
bool parseInteger(const QString& text, long long& out);      // decimal or $hex
bool parseDate(const QString& text, double& out);            // d/m/yyyy [h:n[:s]]
QString dateToString(double days);                            // dd/mm/yyyy
QString dateTimeToString(double days);                        // as a date value reads as text
QString floatToString(double v);
double encodeDate(int year, int month, int day);              // throws ScriptError when invalid
void decodeDate(double days, int& year, int& month, int& day);
void decodeTime(double days, int& hour, int& minute, int& second, int& msec);

} // namespace script
