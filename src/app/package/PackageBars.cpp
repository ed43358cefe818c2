/*
 * Draws the split held in split_ as two stacked bars, package first and cost to company under it.
 * setSplit stores a new split, then asks for a new size and a repaint. sizeHint adds barHeight for
 * each bar, and paintEvent calls paintBar twice, the cost bar starting at the height where the
 * package bar ended. An empty package split gives zero height and no drawing.
 */
#include "app/package/PackageBars.hpp"

#include "engine/tax/entry.hpp"

#include <QPainter>

namespace kalvino::app {

namespace {

// Pixel height of each coloured strip; barHeight and paintBar both count it, so they must change
// together.
constexpr int kBarHeight = 18;
// Narrow enough to stand beside the package window's two columns inside the main window.
constexpr int kWidth = 210;

// The parts a legend lists: those of some amount.
bool listed(const PackageSegment& s) {
    // A negative part is still listed with its amount and share, though it gets no length in the
    // bar.
    return s.cents != 0;
}

QString amountText(std::int64_t cents) {
    // Cents become rand with two decimals: 123456 cents gives 1234.56 before formatEntry formats
    // it.
    return QStringLiteral("R ") + QString::fromStdString(formatEntry(static_cast<double>(cents) / 100.0, 2));
}

} // namespace

PackageBars::PackageBars(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picPackageBars"));
    setMinimumWidth(kWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PackageBars::setSplit(const PackageSplit& split) {
    split_ = split;
    updateGeometry();
    update();
}

// Adds up the same steps paintBar takes. With a 16-pixel line and 3 listed parts: 16+2+18+4+96+12
// = 148.
int PackageBars::barHeight(const PackageBar& bar) const {
    const int line = fontMetrics().height();
    int rows = 0;
    for (const PackageSegment& s : bar.segments)
        rows += listed(s);
    // The caption, the bar, and two lines a part: its name, then its amount and share.
    return line + 2 + kBarHeight + 4 + rows * 2 * line + 12;
}

QSize PackageBars::sizeHint() const {
    // Before the first calculation the widget asks for no height, so it takes no room in the
    // figures.
    if (split_.package.segments.empty())
        return {kWidth, 0};
    return {kWidth, barHeight(split_.package) + barHeight(split_.cost)};
}

int PackageBars::paintBar(QPainter& painter, const PackageBar& bar, int top) const {
    const int line = fontMetrics().height();
    // One pixel narrower, so the frame's right edge is drawn inside the widget.
    const int width = this->width() - 1;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, top, width, line), Qt::AlignLeft | Qt::AlignVCenter, tr(bar.caption));
    painter.drawText(QRect(0, top, width, line), Qt::AlignRight | Qt::AlignVCenter,
                     amountText(bar.totalCents()));
    painter.setFont(font());
    top += line + 2;

    // A part below nothing (a take-home that deductions exceed) has no length; the others share
    // the bar by their amounts.
    std::int64_t drawn = 0;
    for (const PackageSegment& s : bar.segments)
        drawn += std::max<std::int64_t>(s.cents, 0);
    const QRect frame(0, top, width, kBarHeight);
    double at = 0;
    for (const PackageSegment& s : bar.segments) {
        if (s.cents <= 0 || drawn == 0)
            continue;
        // Lengths stay in double so the parts end at the frame's right edge: 600 and 400 cents
        // across 209 pixels give 125.4 and 83.6.
        const double length = static_cast<double>(s.cents) * width / static_cast<double>(drawn);
        painter.fillRect(QRectF(at, top, length, kBarHeight), QColor(QLatin1String(s.colour)));
        at += length;
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    top += kBarHeight + 4;

    painter.setPen(palette().color(QPalette::WindowText));
    // Walks by index because bar.share needs the part's position.
    for (std::size_t k = 0; k < bar.segments.size(); ++k) {
        const PackageSegment& s = bar.segments[k];
        if (!listed(s))
            continue;
        painter.fillRect(QRect(0, top + line / 2 - 4, 9, 9), QColor(QLatin1String(s.colour)));
        painter.drawText(QRect(14, top, width - 14, line), Qt::AlignLeft | Qt::AlignVCenter, tr(s.label));
        top += line;
        painter.drawText(QRect(14, top, width - 14, line), Qt::AlignRight | Qt::AlignVCenter,
                         amountText(s.cents) + QStringLiteral("   ") + QString::number(bar.share(k), 'f', 1) +
                             QStringLiteral(" %"));
        top += line;
    }
    return top + 10;
}

void PackageBars::paintEvent(QPaintEvent*) {
    if (split_.package.segments.empty())
        return;
    QPainter painter(this);
    const int top = paintBar(painter, split_.package, 0);
    paintBar(painter, split_.cost, top);
}

} // namespace kalvino::app
