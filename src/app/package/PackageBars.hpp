#pragma once

#include "engine/package/package_split.hpp"

#include <QWidget>

namespace kalvino::app {

// Where a package goes, beside the package window's figures: the package (or gross salary) and
// the cost to company as two horizontal stacked bars, each part labelled with its amount and
// share. Drawn from the split of the last calculation; nothing before the first.
class PackageBars : public QWidget {
    Q_OBJECT
public:
    explicit PackageBars(QWidget* parent = nullptr);

    void setSplit(const PackageSplit& split);
    const PackageSplit& split() const { return split_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int paintBar(class QPainter& painter, const PackageBar& bar, int top) const;
    int barHeight(const PackageBar& bar) const;

    PackageSplit split_;
};

} // namespace kalvino::app
