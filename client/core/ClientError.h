// Unexpected failures of the client and the guard that every guarded
// procedure runs its statements through.
//
// A guarded procedure reports an unexpected failure with text 5008 (its
// number and description) and goes on with its next statement; it never
// passes a failure to its caller. Unguarded procedures simply throw
// ClientError and let the nearest guarded caller report it.
#pragma once

#include <QString>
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
    QString description;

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

private:
    mutable std::string what_;
};

// Reports a failure with text 5008 (TalvekMain). Never throws.
void ReportUnexpectedError(const ClientError& failure);

namespace guard_detail {
void ReportCurrent() noexcept;  // reports the exception being handled
}

// One statement of a guarded procedure: on failure report it and go on.
template <class F>
void Try(F&& statement) noexcept {
    try {
        statement();
    } catch (...) {
        guard_detail::ReportCurrent();
    }
}

// The test of a conditional of a guarded procedure: a failing test is
// reported and enters the first branch (returns true).
template <class F>
bool TryIf(F&& test) noexcept {
    try {
        return static_cast<bool>(test());
    } catch (...) {
        guard_detail::ReportCurrent();
        return true;
    }
}

// A loop over a list in a guarded procedure: when fetching the list fails,
// the failure is reported and the body runs once with an empty item (the
// first statement of the body follows the failing start); each step over a
// list held in memory cannot fail. The body's own statements use Try.
template <class GetList, class Body>
void TryForEach(GetList&& getList, Body&& body) noexcept {
    bool started = false;
    try {
        auto list = getList();
        started = true;
        for (const auto& item : list) body(item);
    } catch (...) {
        guard_detail::ReportCurrent();
        if (!started) {
            try {
                body(typename std::decay_t<decltype(getList())>::value_type{});
            } catch (...) {
                guard_detail::ReportCurrent();
            }
        }
    }
}

// ---- Conversions of the legacy toolkit, failing as it does ----

// Text read as a real number: blanks around it are ignored, "" is 0, the C
// locale is used; anything else is a type mismatch.
double ToDouble(const QString& text);
// Text read as a 16-bit / 32-bit integer: as ToDouble, rounded half to even;
// outside the type's range is an overflow.
int16_t ToInteger(const QString& text);
int32_t ToLong(const QString& text);
int32_t ToLong(const QVariant& value);
// Text read as a truth value: "True"/"False" (any case) or a number (0 is
// False, any other True); anything else is a type mismatch.
bool ToBoolean(const QString& text);
// The written form of a truth value.
QString BooleanText(bool value);
