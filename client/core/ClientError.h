// Unexpected failures of the client, and the conversions of the legacy
// toolkit that fail as it does.
//
// Unguarded procedures simply throw ClientError and let the nearest guarded
// caller report it; the guard itself (Try, TryIf, TryForEach) is in Guard.h.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

// The client's own numbers of unexpected failures, all in one place.
enum ClientErrorNumber : int32_t {
    ErrInvalidCall = 5,         // "Invalid procedure call or argument"
    ErrOverflow = 6,            // "Overflow"
    ErrSubscript = 9,           // "Subscript out of range"
    ErrDivisionByZero = 11,     // "Division by zero"
    ErrTypeMismatch = 13,       // "Type mismatch"
    ErrLibraryNotFound = 53,    // "File not found: <library>"
    ErrLibraryLoad = 48,        // "Error in loading DLL: <loader's message>"
    ErrSettings = 75,           // "Path/File access error" (settings store)
    ErrNoObject = 91,           // "Object variable not set"
    ErrInvalidPropertyValue = 380,  // "Invalid property value" (a list index out of range)
    ErrTextNotFound = 326,      // "Resource with identifier '<id>' not found"
    ErrEntryPoint = 453,        // "Can't find DLL entry point <name> in <library>"
    ErrDuplicateKey = 457,      // "This key is already associated with an element of this collection"
    ErrInternal = 51,           // "Internal error" (any other exception)
};

struct ClientError : std::exception {
    int32_t number;
    QString description;  // in English, as what() gives it
    // A standard failure (made by one of the functions below) can be
    // described in the client's language from its number and the names its
    // description holds, in order; a failure made by hand is shown with its
    // description as it is.
    bool standard = false;
    QStringList details;

    ClientError(int32_t n, QString d) : number(n), description(std::move(d)) {}
    const char* what() const noexcept override;

    // The standard failures, with their descriptions.
    static ClientError InvalidCall();
    static ClientError Overflow();
    static ClientError Subscript();
    static ClientError DivisionByZero();
    static ClientError TypeMismatch();
    static ClientError LibraryNotFound(const QString& library);
    static ClientError LibraryLoad(const QString& detail);
    static ClientError Settings(const QString& detail);
    static ClientError NoObject();
    static ClientError TextNotFound(int id);
    static ClientError EntryPoint(const QString& name, const QString& library);
    static ClientError DuplicateKey();
    static ClientError InvalidPropertyValue();
    static ClientError Internal();

private:
    // english: the description as composed from the details.
    static ClientError Standard(int32_t n, const QString& english, QStringList details = {});

    mutable std::string what_;
};

// ---- Conversions of the legacy toolkit, failing as it does ----

// Why a text could not be read as a number.
enum class ConversionFailure {
    None,        // read
    NotANumber,  // a type mismatch: no number at all
    Overflow,    // a number outside the type's range
};

// The unexpected failure of a conversion: a type mismatch or an overflow.
ClientError ConversionError(ConversionFailure failure);

// Text read as a real number: blanks around it are ignored, "" is 0, the C
// locale is used; anything else is not a number. On failure value is left
// as it was.
ConversionFailure ReadDouble(const QString& text, double& value);
// Text read as a 16-bit / 32-bit integer: as ReadDouble, rounded half to
// even; outside the type's range is an overflow.
ConversionFailure ReadInteger(const QString& text, int16_t& value);
ConversionFailure ReadLong(const QString& text, int32_t& value);

// The same conversions, throwing ConversionError on failure.
double ToDouble(const QString& text);
int16_t ToInteger(const QString& text);
int32_t ToLong(const QString& text);
int32_t ToLong(const QVariant& value);
// Text read as a truth value: "True"/"False" (any case) or a number (0 is
// False, any other True); anything else is a type mismatch.
bool ToBoolean(const QString& text);
// The written form of a truth value.
QString BooleanText(bool value);
