// The tab chain by place: rows top to bottom, left to right, and controls
// stacked in a column of a row taken top then bottom.
#include "window_test.h"

#include "TabOrder.h"

#include <QLineEdit>
#include <QWidget>

namespace {

struct Box {
    const char* name;
    int left, top, width, height;  // pixels
};

// The ring of the chain from the box named first, by the names of the boxes.
QStringList Chain(const std::vector<Box>& boxes, const QString& first) {
    QWidget window;
    for (const Box& b : boxes) {
        auto* box = new QLineEdit(&window);
        box->setObjectName(QLatin1String(b.name));
        box->setGeometry(b.left, b.top, b.width, b.height);
    }
    compat::OrderTabsByPlace(&window);
    QStringList names;
    QWidget* w = window.findChild<QWidget*>(first);
    for (size_t i = 0; i < boxes.size(); ++i, w = w->nextInFocusChain()) {
        while (w->objectName().isEmpty()) w = w->nextInFocusChain();
        names << w->objectName();
    }
    return names;
}

TEST(TabOrder, RowsThenStackedColumnsTopThenBottom) {
    const struct {
        const char* layout;
        std::vector<Box> boxes;
        QStringList chain;
    } cases[] = {
        {"a row: left to right whatever the order of making",
         {{"right", 200, 10, 50, 20}, {"left", 10, 14, 50, 20}},
         {"left", "right"}},
        {"an up and a down arrow beside a box, then a box to the right",
         {{"box", 10, 24, 50, 20}, {"up", 70, 16, 25, 22}, {"down", 70, 40, 25, 22},
          {"right", 110, 24, 50, 20}},
         {"box", "up", "down", "right"}},
        {"a pair of boxes stacked in the middle of a row",
         {{"from", 100, 16, 33, 19}, {"to", 100, 40, 33, 19}, {"left", 10, 24, 50, 19},
          {"max", 200, 24, 33, 19}},
         {"left", "from", "to", "max"}},
        {"a narrower box under a row is the next row",
         {{"check", 72, 40, 17, 17}, {"check2", 168, 40, 17, 17}, {"combo", 8, 56, 81, 20},
          {"combo2", 104, 56, 81, 20}},
         {"check", "check2", "combo", "combo2"}},
        {"a box of the same column below the row's bottom is the next row",
         {{"upper", 10, 10, 50, 20}, {"lower", 10, 40, 50, 20}, {"beside", 70, 10, 50, 20}},
         {"upper", "beside", "lower"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Chain(c.boxes, c.chain.first()), c.chain) << c.layout;
}

}  // namespace
