// Window tests of the major-activity filter: a recording stand-in for the
// adapter's QORAV_AllMajorActivities (every request with its answer; the
// real adapter answers unless a test scripted the next answers) and a
// fixture with the running client and readers of the filter. Header only:
// it is compiled into test programs of either language.
#pragma once

#include "window_test.h"

#include "AdapterBinding.h"

#include <QComboBox>

#include <dlfcn.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace filter_test {

using AllMajorActivitiesFn = int32_t(const char*, int32_t, int32_t, int32_t*, char*);

struct Request {
    std::string name;
    int32_t language, start, status, count;
};
// A scripted answer: the status and how many records come with it.
struct Answer {
    int32_t status, count;
};

inline std::vector<Request> gRequests;
inline std::deque<Answer> gAnswers;  // when none is left, the real adapter answers

inline AllMajorActivitiesFn* RealExport() {
    static void* library = dlopen(kAdapterLibrary, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<AllMajorActivitiesFn*>(dlsym(library, "QORAV_AllMajorActivities"))
                   : nullptr;
}

inline void PutSlot(char* block, int offset, int width, int row, const std::string& text) {
    char* slot = block + offset + row * width;
    std::memset(slot, ' ', width);
    std::memcpy(slot, text.data(), text.size());
}

inline int32_t Recording(const char* name, int32_t language, int32_t start, int32_t* count, char* block) {
    int32_t status = 0;
    if (gAnswers.empty()) {
        status = RealExport()(name, language, start, count, block);
    } else {
        const Answer a = gAnswers.front();
        gAnswers.pop_front();
        std::memset(block, ' ', QORAV_MAJORACT_BLOCK_SIZE);
        for (int i = 0; i < a.count; ++i) {
            const std::string n = std::to_string(start + i);
            PutSlot(block, QORAV_MAJORACT_NAME_OFFSET, QORAV_NAME_WIDTH, i, "NAME " + n);
            PutSlot(block, QORAV_MAJORACT_TEXT_OFFSET, QORAV_TEXT_WIDTH, i, "Text " + n);
        }
        *count = a.count;
        status = a.status;
    }
    gRequests.push_back({name, language, start, status, *count});
    return status;
}

class MajorActivityFilterTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(RealExport(), nullptr) << dlerror();
        gRequests.clear();
        gAnswers.clear();
        adapter_binding::OverrideExportForTests("QORAV_AllMajorActivities",
                                                reinterpret_cast<void*>(&Recording));
    }
    // The coder picks the filter classification by its display name ("" for
    // none); its Click refills the major activities, also for the same row.
    void chooseClassification(const QString& displayName) {
        QComboBox* combo = w().cboFilterClassification;
        const int k = combo->findText(displayName);
        ASSERT_GE(k, 0) << displayName.toStdString();
        gRequests.clear();
        platform().clearRecord();
        combo->setCurrentIndex(k);
        emit combo->activated(k);
    }
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < w().cboFilterMajorActivity->count(); ++i)
            out << w().cboFilterMajorActivity->itemText(i);
        return out;
    }
    std::vector<int32_t> starts() const {
        std::vector<int32_t> out;
        for (const Request& r : gRequests) out.push_back(r.start);
        return out;
    }
    std::vector<int32_t> statuses() const {
        std::vector<int32_t> out;
        for (const Request& r : gRequests) out.push_back(r.status);
        return out;
    }
    void TearDown() override { adapter_binding::OverrideExportForTests("QORAV_AllMajorActivities", nullptr); }
};

}  // namespace filter_test
