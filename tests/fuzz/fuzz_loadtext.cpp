// The client's LoadText with any id and any list of placeholder and value
// items (texts of any characters, numbers), compared with the loader's rule:
// the table's text with each pair applied in order, every occurrence of the
// placeholder replaced from left to right, searching on after the inserted
// value; with an odd count the last placeholder takes the value before it.
// An id the table lacks must fail with ClientError, nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

#include "ClientError.h"
#include "Language.h"
#include "fuzz_client_text.h"
#include "fuzz_common_min.h"

namespace {

std::vector<int16_t> gIds;  // every id of the table

// Inputs whose expected text would pass this many characters are dropped:
// a short placeholder whose value holds many copies of the next one
// multiplies the length at each pair, and no caller passes such items (the
// seed slow-nested-placeholders is one: it took 15 s in an earlier model).
// The loader replaces in place, so its time grows with the square of the
// result: at this bound its worst case stays well under a second.
constexpr qsizetype kMaxModelled = 1 << 16;

// The rule, one pass over the text per pair so that its time stays linear in
// the size of the result. Empty when the result would pass kMaxModelled. An
// empty placeholder is passed over, as the loader does; the rule has none.
std::optional<QString> Model(QString s, const std::vector<QString>& items) {
    QString previous;
    for (size_t k = 0; k < items.size(); k += 2) {
        const QString& placeholder = items[k];
        const QString value = k + 1 < items.size() ? items[k + 1] : previous;
        previous = value;
        if (placeholder.isEmpty()) continue;
        QString out;
        qsizetype from = 0;  // the inserted value is never searched
        for (;;) {
            const qsizetype at = s.indexOf(placeholder, from, Qt::CaseSensitive);
            const qsizetype end = at < 0 ? s.size() : at;
            if (out.size() + (end - from) + (at < 0 ? 0 : value.size()) > kMaxModelled)
                return std::nullopt;
            out.append(QStringView(s).mid(from, end - from));
            if (at < 0) break;
            out.append(value);
            from = at + placeholder.size();
        }
        s = std::move(out);
    }
    return s;
}

// LoadText takes its items as a brace list: one call per length.
QString Load(int16_t id, const std::vector<QVariant>& v) {
    switch (v.size()) {
    case 0: return LoadText(id);
    case 1: return LoadText(id, {v[0]});
    case 2: return LoadText(id, {v[0], v[1]});
    case 3: return LoadText(id, {v[0], v[1], v[2]});
    case 4: return LoadText(id, {v[0], v[1], v[2], v[3]});
    case 5: return LoadText(id, {v[0], v[1], v[2], v[3], v[4]});
    case 6: return LoadText(id, {v[0], v[1], v[2], v[3], v[4], v[5]});
    default: return LoadText(id, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int id = INT16_MIN; id <= INT16_MAX; ++id)
        if (build::TableText(static_cast<int16_t>(id))) gIds.push_back(static_cast<int16_t>(id));
    if (gIds.empty()) FUZZ_FAIL("empty text table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    int16_t id;
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: id = in.ConsumeIntegral<int16_t>(); break;
    case 1: id = 4900; break;
    default: id = gIds[in.ConsumeIntegralInRange<size_t>(0, gIds.size() - 1)]; break;
    }
    const int n = in.ConsumeIntegralInRange<int>(0, 7);
    std::vector<QVariant> variants;
    std::vector<QString> texts;
    bool modelled = true;  // an empty placeholder is no caller's case: not compared
    for (int i = 0; i < n; ++i) {
        const bool placeholder = i % 2 == 0;
        QString text;
        if (placeholder && in.ConsumeBool()) {
            text = QStringLiteral("|") + QString::number(in.ConsumeIntegralInRange<int>(1, 5));
            variants.emplace_back(text);
        } else if (!placeholder && in.ConsumeIntegralInRange<int>(0, 3) == 0) {
            const qlonglong number = in.ConsumeIntegral<int32_t>();
            text = QString::number(number);
            variants.emplace_back(number);
        } else {
            text = FuzzQString(in, 64);
            variants.emplace_back(text);
        }
        if (placeholder && text.isEmpty()) modelled = false;
        texts.push_back(text);
    }

    const int16_t shown = id == 4900 ? 4902 : id;
    const char* raw = build::TableText(shown);
    std::optional<QString> expected;
    if (raw) {
        expected = Model(QString::fromUtf8(raw), texts);
        if (!expected) return 0;  // too big to be worth loading
    }
    try {
        const QString result = Load(id, variants);
        if (!raw) FUZZ_FAIL("id %d is not in the table but loaded", id);
        if (modelled && result != *expected)
            FUZZ_FAIL("id %d: the text differs from the rule", id);
    } catch (const ClientError& e) {
        if (raw) FUZZ_FAIL("id %d is in the table but failed: %s", id, e.what());
    }
    return 0;
}
