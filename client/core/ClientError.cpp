// The client's failures with their descriptions, and the conversions.
#include "ClientError.h"

#include <QLocale>

#include <cmath>
#include <limits>

// Builds the client's exceptions and converts text and variants to numbers and truth values. The
// conversions are layered: ReadDouble and ReadRounded report a ConversionFailure and leave the
// target as it was, Converted turns that report into a thrown ClientError, and the To functions
// rest on Converted. what() composes its text on the first call and keeps it in what_, so a number
// or description changed afterwards no longer shows in it.
const char* ClientError::what() const noexcept {
    if (what_.empty()) what_ = std::to_string(number) + ": " + description.toStdString();
    return what_.c_str();
}

// Sets the flag that lets FailureDescription look the text up by number: n = 53 leads to text
// 7053, with the details filling |1, |2 and so on in list order. A detail moved here must move in
// those texts too.
ClientError ClientError::Standard(int32_t n, const QString& english, QStringList details) {
    ClientError e(n, english);
    e.standard = true;
    e.details = std::move(details);
    return e;
}

ClientError ClientError::InvalidCall() {
    return Standard(ErrInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}
ClientError ClientError::Overflow() { return Standard(ErrOverflow, QStringLiteral("Overflow")); }
ClientError ClientError::Subscript() { return Standard(ErrSubscript, QStringLiteral("Subscript out of range")); }
ClientError ClientError::DivisionByZero() {
    return Standard(ErrDivisionByZero, QStringLiteral("Division by zero"));
}
ClientError ClientError::TypeMismatch() { return Standard(ErrTypeMismatch, QStringLiteral("Type mismatch")); }
ClientError ClientError::LibraryNotFound(const QString& library) {
    return Standard(ErrLibraryNotFound, QStringLiteral("File not found: %1").arg(library), {library});
}
ClientError ClientError::LibraryLoad(const QString& detail) {
    return Standard(ErrLibraryLoad, QStringLiteral("Error in loading DLL: %1").arg(detail), {detail});
}
ClientError ClientError::Settings(const QString& detail) {
    return Standard(ErrSettings, QStringLiteral("Path/File access error: %1").arg(detail), {detail});
}
ClientError ClientError::NoObject() { return Standard(ErrNoObject, QStringLiteral("Object variable not set")); }
ClientError ClientError::TextNotFound(int id) {
    return Standard(ErrTextNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(id),
                    {QString::number(id)});
}
ClientError ClientError::EntryPoint(const QString& name, const QString& library) {
    // Both names go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside name stays as it is.
    return Standard(ErrEntryPoint, QStringLiteral("Can't find DLL entry point %1 in %2").arg(name, library),
                    {name, library});
}
ClientError ClientError::DuplicateKey() {
    return Standard(ErrDuplicateKey,
                    QStringLiteral("This key is already associated with an element of this collection"));
}
ClientError ClientError::InvalidPropertyValue() {
    return Standard(ErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
}
ClientError ClientError::Internal() { return Standard(ErrInternal, QStringLiteral("Internal error")); }


// Whatever is not Overflow becomes a type mismatch, None included, so call it on a failure.
ClientError ConversionError(ConversionFailure failure) {
    return failure == ConversionFailure::Overflow ? ClientError::Overflow()
                                                  : ClientError::TypeMismatch();
}

ConversionFailure ReadDouble(const QString& text, double& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = 0.0;
        return ConversionFailure::None;
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);  // "1,5" is no number
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    // "inf", "nan" and a number too large for a double, such as "1e999", end here as NotANumber
    // rather than Overflow. ReadRounded can therefore count on a finite value.
    if (!ok || !std::isfinite(v)) return ConversionFailure::NotANumber;
    value = v;
    return ConversionFailure::None;
}

template <class Integer>
static ConversionFailure ReadRounded(const QString& text, Integer& value) {
    double d = 0.0;
    if (const ConversionFailure f = ReadDouble(text, d); f != ConversionFailure::None) return f;
    // 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range check, so for 16 bits "32767.4"
    // is read as 32767, while "32767.5" becomes 32768 and overflows.
    const double r = std::nearbyint(d);  // default mode: half to even
    // Compared as doubles because casting an out-of-range double to an integer is undefined.
    // Limits of 16 and 32 bits are exact in a double; those of a 64-bit type would not all be.
    if (r < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        r > static_cast<double>(std::numeric_limits<Integer>::max()))
        return ConversionFailure::Overflow;
    value = static_cast<Integer>(r);
    return ConversionFailure::None;
}

ConversionFailure ReadInteger(const QString& text, int16_t& value) { return ReadRounded(text, value); }
ConversionFailure ReadLong(const QString& text, int32_t& value) { return ReadRounded(text, value); }

template <class T>
static T Converted(ConversionFailure (*read)(const QString&, T&), const QString& text) {
    T value{};
    if (const ConversionFailure f = read(text, value); f != ConversionFailure::None)
        throw ConversionError(f);
    return value;
}

double ToDouble(const QString& text) { return Converted(&ReadDouble, text); }
int16_t ToInteger(const QString& text) { return Converted(&ReadInteger, text); }
int32_t ToLong(const QString& text) { return Converted(&ReadLong, text); }

int32_t ToLong(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toInt();
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;  // the legacy toolkit's True is -1
    case QMetaType::QString:
        return ToLong(value.toString());
    default:
        break;
    }
    // Other numeric types take the way through text to share its rounding and range check: 2.5
    // gives 2, 3000000000 overflows. Seventeen digits bring a double back unchanged.
    if (value.canConvert<double>()) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok) return ToLong(QLocale::c().toString(d, 'g', 17));
    }
    throw ClientError::TypeMismatch();
}

bool ToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (t.isEmpty()) throw ClientError::TypeMismatch();
    return ToDouble(t) != 0.0;
}

QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
