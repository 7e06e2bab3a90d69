/*
 * Implements a variant that holds nothing, a number, a boolean, a string, a vector or one of two
 * kinds of map. The type tag decides which member counts: scalars share field_, while containers
 * sit on the heap behind pointers. Copies are deep, and moves leave the source empty. The as...
 * methods convert between scalars leniently, falling back to zero, false or empty text, whereas
 * the container accessors do not convert contents.
 */
#include "engine/base/Value.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace engine {
namespace {

// The const container accessors return references, so a value of another type needs a lasting
// empty object to refer to.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

template <class T>
std::string fixed(T value, int decimals) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(unsigned char v) : type_(Type::BYTE) {
    field_.byteVal = v;
}
Value::Value(int v) : type_(Type::INTEGER) {
    field_.intVal = v;
}
Value::Value(unsigned int v) : type_(Type::UNSIGNED) {
    field_.unsignedVal = v;
}
Value::Value(float v) : type_(Type::FLOAT) {
    field_.floatVal = v;
}
Value::Value(double v) : type_(Type::DOUBLE) {
    field_.doubleVal = v;
}
Value::Value(bool v) : type_(Type::BOOLEAN) {
    field_.boolVal = v;
}
// A null pointer gives an empty string of type STRING, not a value of type NONE.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(const std::string& v) : type_(Type::STRING), string_(v) {}
Value::Value(std::string&& v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vector_(new ValueVector(v)) {}
Value::Value(ValueVector&& v) : type_(Type::VECTOR), vector_(new ValueVector(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(new ValueMap(v)) {}
Value::Value(ValueMap&& v) : type_(Type::MAP), map_(new ValueMap(std::move(v))) {}
Value::Value(const ValueMapIntKey& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(new ValueMapIntKey(v)) {}
Value::Value(ValueMapIntKey&& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(new ValueMapIntKey(std::move(v))) {}

Value::Value(const Value& other) {
    // copyFrom expects empty containers in its target, which a freshly constructed value has.
    copyFrom(other);
}
Value::Value(Value&& other) noexcept {
    moveFrom(other);
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before clearing because other may sit inside this value's own
        // container, as in v = v.asValueVector()[0], and clear would destroy it. If copying
        // throws, this value is still unchanged.
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    // Moving a value onto itself is skipped, as clear would wipe the very content to be moved.
    if (this != &other) {
        clear();
        moveFrom(other);
    }
    return *this;
}

// This and the following assignments build a temporary and move it in, so the old type and content
// are replaced together.
Value& Value::operator=(unsigned char v) {
    return *this = Value(v);
}
Value& Value::operator=(int v) {
    return *this = Value(v);
}
Value& Value::operator=(unsigned int v) {
    return *this = Value(v);
}
Value& Value::operator=(float v) {
    return *this = Value(v);
}
Value& Value::operator=(double v) {
    return *this = Value(v);
}
Value& Value::operator=(bool v) {
    return *this = Value(v);
}
Value& Value::operator=(const char* v) {
    return *this = Value(v);
}
Value& Value::operator=(const std::string& v) {
    return *this = Value(v);
}
// The temporary owns its copy before the old content is cleared, so v may even be a reference into
// this value.
Value& Value::operator=(const ValueVector& v) {
    return *this = Value(v);
}
Value& Value::operator=(const ValueMap& v) {
    return *this = Value(v);
}
Value& Value::operator=(const ValueMapIntKey& v) {
    return *this = Value(v);
}

// Copies a value into an empty one. Container pointers that are null in other are not reset here,
// so a filled target would keep its old containers. Nested values are copied through the copy
// constructor, making the copy deep.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    field_ = other.field_;
    string_ = other.string_;
    if (other.vector_) vector_.reset(new ValueVector(*other.vector_));
    if (other.map_) map_.reset(new ValueMap(*other.map_));
    if (other.intKeyMap_) intKeyMap_.reset(new ValueMapIntKey(*other.intKeyMap_));
}

void Value::moveFrom(Value& other) {
    type_ = other.type_;
    field_ = other.field_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    intKeyMap_ = std::move(other.intKeyMap_);
    // Without this the source would keep a type such as VECTOR with a null pointer behind it,
    // which asValueVector would then dereference.
    other.clear();
}

void Value::clear() {
    type_ = Type::NONE;
    // Leaves type NONE with every container freed, the state that copyFrom and moveFrom build on.
    field_.doubleVal = 0.0;
    string_.clear();
    vector_.reset();
    map_.reset();
    intKeyMap_.reset();
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: INTEGER 1 and DOUBLE 1.0 are unequal, although asDouble gives 1.0
    // for both.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return field_.byteVal == other.field_.byteVal;
        case Type::INTEGER:
            return field_.intVal == other.field_.intVal;
        case Type::UNSIGNED:
            return field_.unsignedVal == other.field_.unsignedVal;
        case Type::FLOAT:
            // Floating-point values are compared exactly, so a NaN is not even equal to itself.
            return field_.floatVal == other.field_.floatVal;
        case Type::DOUBLE:
            return field_.doubleVal == other.field_.doubleVal;
        case Type::BOOLEAN:
            return field_.boolVal == other.field_.boolVal;
        case Type::STRING:
            return string_ == other.string_;
        case Type::VECTOR:
            // Compares the elements rather than the pointers, coming back to this operator for
            // nested values.
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
        case Type::INT_KEY_MAP:
            return *intKeyMap_ == *other.intKeyMap_;
    }
    return false;
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BYTE:
            return field_.byteVal;
        case Type::INTEGER:
            return field_.intVal;
        case Type::UNSIGNED:
            return field_.unsignedVal;
        case Type::FLOAT:
            return field_.floatVal;
        case Type::DOUBLE:
            return field_.doubleVal;
        case Type::BOOLEAN:
            return field_.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            // Reads the leading number and ignores the rest: "12px" gives 12, and text without a
            // number gives 0.
            return std::strtod(string_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    if (type_ == Type::FLOAT) return field_.floatVal;
    // Parsing straight to float rounds once, where going through asDouble would round twice.
    if (type_ == Type::STRING) return std::strtof(string_.c_str(), nullptr);
    return static_cast<float>(asDouble());
}

int Value::asInt() const {
    switch (type_) {
        case Type::BYTE:
            return field_.byteVal;
        case Type::INTEGER:
            return field_.intVal;
        case Type::UNSIGNED:
            // Values above the int range wrap round, so 4294967295 becomes -1.
            return static_cast<int>(field_.unsignedVal);
        case Type::BOOLEAN:
            return field_.boolVal ? 1 : 0;
        case Type::STRING:
            // Stops at the first character that is not a decimal digit, so "3.9" gives 3 and
            // "0x10" gives 0.
            return static_cast<int>(std::strtol(string_.c_str(), nullptr, 10));
        case Type::FLOAT:
        case Type::DOUBLE: {
            double d = asDouble();
            // Out of range (or NaN) would be undefined behaviour in the cast.
            if (!(d > -2147483649.0 && d < 2147483648.0)) return 0;
            // The cast cuts toward zero, which is why the bounds lie just outside the int range:
            // -2147483648.5 still becomes -2147483648.
            return static_cast<int>(d);
        }
        default:
            return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (type_) {
        case Type::BYTE:
            return field_.byteVal;
        case Type::INTEGER:
            // Negative numbers wrap round: -1 becomes 4294967295.
            return static_cast<unsigned int>(field_.intVal);
        case Type::UNSIGNED:
            return field_.unsignedVal;
        case Type::BOOLEAN:
            return field_.boolVal ? 1u : 0u;
        case Type::STRING:
            return static_cast<unsigned int>(std::strtoul(string_.c_str(), nullptr, 10));
        case Type::FLOAT:
        case Type::DOUBLE: {
            double d = asDouble();
            // Written as a negated test so that NaN, which fails both comparisons, also gives 0. A
            // value such as -0.5 is let through because it truncates to 0.
            if (!(d > -1.0 && d < 4294967296.0)) return 0;
            return static_cast<unsigned int>(d);
        }
        default:
            return 0;
    }
}

unsigned char Value::asByte() const {
    if (type_ == Type::BYTE) return field_.byteVal;
    // Keeps the low eight bits of the int, so 300 becomes 44 and -1 becomes 255.
    return static_cast<unsigned char>(asInt());
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return field_.boolVal;
        case Type::STRING:
            // The match is literal and ignores numeric meaning: "0.0" and "False" both count as
            // true.
            return !(string_.empty() || string_ == "0" || string_ == "false");
        case Type::BYTE:
        case Type::INTEGER:
        case Type::UNSIGNED:
        case Type::FLOAT:
        case Type::DOUBLE:
            // Tested as a double so that a fraction counts: 0.25 is true here, while asInt would
            // make it 0.
            return asDouble() != 0.0;
        default:
            // Containers give false even when they hold elements.
            return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::STRING:
            return string_;
        case Type::BYTE:
            // Printed as a number: byte 65 gives "65", not "A".
            return std::to_string(field_.byteVal);
        case Type::INTEGER:
            return std::to_string(field_.intVal);
        case Type::UNSIGNED:
            return std::to_string(field_.unsignedVal);
        case Type::FLOAT:
            // The number of decimals is fixed, so 0.5 gives "0.5000000" and 1e-9 gives
            // "0.0000000".
            return fixed(field_.floatVal, 7);
        case Type::DOUBLE:
            return fixed(field_.doubleVal, 16);
        case Type::BOOLEAN:
            return field_.boolVal ? "true" : "false";
        default:
            return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    // The const accessors leave a value of another type as it is, unlike the non-const ones below.
    return type_ == Type::VECTOR ? *vector_ : kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? *map_ : kEmptyMap;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == Type::INT_KEY_MAP ? *intKeyMap_ : kEmptyIntKeyMap;
}

ValueVector& Value::asValueVector() {
    // A value of another type loses its content here: INTEGER 5 becomes an empty vector. Overloads
    // are chosen by constness, so even a mere read through a non-const Value does this. The
    // reference returned lasts until the value is cleared or assigned anew.
    if (type_ != Type::VECTOR) *this = Value(ValueVector());
    return *vector_;
}

ValueMap& Value::asValueMap() {
    // As with vectors, another type is replaced by an empty map, so that entries can be added to a
    // new value directly.
    if (type_ != Type::MAP) *this = Value(ValueMap());
    return *map_;
}

ValueMapIntKey& Value::asIntKeyMap() {
    // A string-keyed MAP counts as another type too, and its entries are dropped rather than
    // converted.
    if (type_ != Type::INT_KEY_MAP) *this = Value(ValueMapIntKey());
    return *intKeyMap_;
}

}  // namespace engine
