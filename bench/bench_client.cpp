// The client as a coder meets it, on a synthetic database, for one-, two-
// and four-word descriptions: the time from Enter in the description box to
// the page shown (list filled, row 0 selected, its concordance and the
// default classification's details shown, events processed), and from an
// arrow key in the list to the next row's concordance and details shown;
// each with the share of that time spent in the engine's exports. Ends with
// a table of the medians.
//
//   bench_client [--size=200000] [--data=DIR] [benchmark flags]
//
// The real windows, adapter and engine run offscreen; message boxes and
// settings go to the recording platform double, so nothing waits for a
// coder. Any box shown during a run fails the run.
#include <benchmark/benchmark.h>

#include "ClientApp.h"
#include "ClientWindows.h"
#include "Click.h"
#include "FakePlatformServices.h"
#include "TalvekMain.h"
#include "TestHooks.h"
#include "benchdb.h"
#include "benchreport.h"
#include "frmSearch.h"
#include "AdapterBinding.h"
#include "adapter/qoradapt.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Time spent inside the adapter's exports (and so the engine) since the
// last reset.
Clock::duration gEngineTime{};

// A stand-in for an export that calls the real one and adds up its time.
template <int Tag, class R, class... A>
struct Timed {
    static inline R (*real)(A...) = nullptr;
    static R call(A... args) {
        const auto start = Clock::now();
        R r = real(args...);
        gEngineTime += Clock::now() - start;
        return r;
    }
};

template <int Tag, class R, class... A>
void TimeExport(void* library, const char* name, R (*)(A...)) {
    using T = Timed<Tag, R, A...>;
    T::real = reinterpret_cast<R (*)(A...)>(dlsym(library, name));
    if (!T::real) throw std::runtime_error(std::string("no export ") + name);
    adapter_binding::OverrideExportForTests(name, reinterpret_cast<void*>(&T::call));
}

// Every export a search and its page call.
void TimeEngineCalls() {
    void* library = dlopen(kAdapterLibrary, RTLD_NOW);
    if (!library) throw std::runtime_error(dlerror());
    TimeExport<0>(library, "QORAV_SearchBAD", &QORAV_SearchBAD);
    TimeExport<1>(library, "QORAV_GetConcordance", &QORAV_GetConcordance);
    TimeExport<2>(library, "QORAV_GetClassification", &QORAV_GetClassification);
    TimeExport<3>(library, "QORAV_GetClassificationMetadata", &QORAV_GetClassificationMetadata);
}

FakePlatformServices gPlatform;
std::unique_ptr<ClientWindows> gWindows;

void Press(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// The concordance of the selected row and the default classification's
// details are on screen.
bool PanesShown(frmSearch& w) {
    return !w.cboClassification[0]->currentText().isEmpty() &&
           !w.txtClassificationTitle->text().isEmpty();
}

void CheckNoBox(benchmark::State& state) {
    if (!gPlatform.boxes.empty()) {
        const std::string text = gPlatform.boxes.front().text.toStdString();
        gPlatform.clearRecord();
        state.SkipWithError(("a message box: " + text).c_str());
    }
}

// Enter in txtSearch to the page shown.
void EnterToPage(benchmark::State& state, const std::string& description) {
    frmSearch& w = gWindows->search();
    w.txtSearch->setText(QString::fromStdString(description));
    Clock::duration total{}, engine{};
    for (auto _ : state) {
        gEngineTime = {};
        const auto start = Clock::now();
        Press(w.txtSearch, Qt::Key_Return);
        QApplication::processEvents();
        total += Clock::now() - start;
        engine += gEngineTime;
        if (w.lstActivity->count() == 0 || compat::ListIndex(w.lstActivity) != 0 || !PanesShown(w)) {
            state.SkipWithError("no page with its concordance and details shown");
            break;
        }
    }
    CheckNoBox(state);
    state.counters["engine_share"] = total.count() ? double(engine.count()) / total.count() : 0.0;
    state.counters["rows"] = w.lstActivity->count();
}

// An arrow key in the list to the new row's concordance and details:
// down and up in turn between rows 0 and 1 of the page.
void ArrowToNextRow(benchmark::State& state, const std::string& description) {
    frmSearch& w = gWindows->search();
    w.txtSearch->setText(QString::fromStdString(description));
    Press(w.txtSearch, Qt::Key_Return);
    QApplication::processEvents();
    if (w.lstActivity->count() < 2) {
        state.SkipWithError("the page has fewer than two rows");
        return;
    }
    w.lstActivity->setFocus();
    QApplication::processEvents();
    Clock::duration total{}, engine{};
    bool down = true;
    for (auto _ : state) {
        gEngineTime = {};
        const auto start = Clock::now();
        Press(w.lstActivity, down ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        total += Clock::now() - start;
        engine += gEngineTime;
        if (compat::ListIndex(w.lstActivity) != (down ? 1 : 0) || !PanesShown(w)) {
            state.SkipWithError("the selection did not move to a row with its panes shown");
            break;
        }
        down = !down;
    }
    CheckNoBox(state);
    state.counters["engine_share"] = total.count() ? double(engine.count()) / total.count() : 0.0;
    state.counters["rows"] = w.lstActivity->count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);

    int32_t size = 200000;
    std::string dataDir = ORVEN_BENCH_DATA_DIR;
    std::vector<char*> args{argv[0]};
    static char minTime[] = "--benchmark_min_time=0.5";
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.end(), {minTime, repetitions, aggregates});
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) size = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--data=", 7) == 0) dataDir = argv[i] + 7;
        else args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    dataDir = std::filesystem::absolute(dataDir).lexically_normal().string();

    std::vector<std::string> descriptions;
    try {
        std::fprintf(stderr, "database of %d BADs ...\n", size);
        const std::string database = benchdb::Ensure(dataDir, size, ORVEN_DBBUILD);
        std::map<std::string, int> counts;
        for (const auto& words : benchdb::PickWords(database, counts)) {
            std::string d;
            for (const std::string& w : words) d += (d.empty() ? "" : " ") + w;
            descriptions.push_back(d);
        }
        // The client works in a folder of its own: orven.ini, the engine's logs.
        const std::string work = dataDir + "/client-work";
        mkdir(work.c_str(), 0755);
        if (chdir(work.c_str()) != 0) throw std::runtime_error("cannot enter " + work);
        FILE* ini = std::fopen("orven.ini", "w");
        if (!ini) throw std::runtime_error("cannot write orven.ini");
        std::fprintf(ini, "[Server]\nDebug=0\nMDBFile=%s\n", database.c_str());
        std::fclose(ini);

        SetPlatform(&gPlatform);
        gWindows = std::make_unique<ClientWindows>();
        SetWindowHost(gWindows.get());
        Main();
        if (ProgramEnding() || !gWindows->search().isVisible())
            throw std::runtime_error("the client did not start");
        gPlatform.clearRecord();
        TimeEngineCalls();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_client: %s\n", e.what());
        return 1;
    }

    struct Case {
        std::string name, what, description;
    };
    std::vector<Case> cases;
    for (const std::string& d : descriptions) {
        const std::string words = std::to_string(std::count(d.begin(), d.end(), ' ') + 1);
        const std::string tail = "/n:" + std::to_string(size) + "/words:" + words;
        cases.push_back({"enter_to_page" + tail, "Enter to the page", d});
        benchmark::RegisterBenchmark(cases.back().name.c_str(), [d](benchmark::State& state) {
            EnterToPage(state, d);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        cases.push_back({"arrow_to_row" + tail, "arrow to the next row", d});
        benchmark::RegisterBenchmark(cases.back().name.c_str(), [d](benchmark::State& state) {
            ArrowToNextRow(state, d);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }

    // One search outside the timing: the first paint loads fonts and styles.
    gWindows->search().txtSearch->setText(QString::fromStdString(descriptions.front()));
    Press(gWindows->search().txtSearch, Qt::Key_Return);
    QApplication::processEvents();

    benchreport::TableReporter reporter(benchreport::ConsoleOptions(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n| N | case | description | rows | median (ms) | engine share |\n");
    std::printf("|---:|:---|:---|---:|---:|---:|\n");
    for (const Case& c : cases) {
        const auto t = reporter.medians.find(c.name);
        if (t == reporter.medians.end()) continue;
        auto& counters = reporter.counterMedians[c.name];
        std::printf("| %d | %s | %s | %.0f | %.2f | %.0f %% |\n", size, c.what.c_str(),
                    c.description.c_str(), counters["rows"], t->second,
                    100.0 * counters["engine_share"]);
    }
    gWindows->search().close();
    gWindows.reset();
    SetWindowHost(nullptr);
    SetPlatform(nullptr);
    benchmark::Shutdown();
    return 0;
}
