// The busy pointer as the legacy toolkit has it: a property, so that busy,
// busy, normal ends normal (Qt's override cursor is a stack). Set through
// the platform services, which tests record.
#pragma once

namespace compat {

struct Busy {
    static void set(bool busy);
    static bool isSet();
};

// Busy for the life of the scope, normal at its end (also on an early return).
class BusyScope {
public:
    BusyScope() { Busy::set(true); }
    ~BusyScope() { Busy::set(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace compat
