#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A page of the window's page control. Each page keeps its own workflow
// state, an enum of its own; the action button tables read it as a row index.
// A page builds, places and wires its own controls and input panels, starts
// the operations the tables name for it, and reaches the window only through
// PageHost.

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/Workflow.h"

namespace vorin {

class Dialogs;
class PageHost;

class Page : public QWidget {
    Q_OBJECT
public:
    // `parent` is the page control: the page's controls take its font from the start.
    Page(PageHost& host, QWidget* parent);

    // The row of the action button tables for the page's state.
    virtual int stateRow() const = 0;
    // Starts one of the operations the tables give the page's buttons.
    virtual void start(Operation operation) = 0;
    // Files dropped on the page, or given from outside: they open as the
    // page's open step would open them.
    virtual void openDroppedFiles(const QStringList& files) = 0;
    // The movie data panel, asked for by this page, was confirmed or cancelled.
    virtual void confirmMovieData() {}
    virtual void cancelMovieData() {}

    // The page's focusable controls in keyboard order, its panels' controls
    // where the panels stand.
    virtual std::vector<QWidget*> tabOrder() const = 0;
    // The controls over which a pointer move hides the action button's alternatives.
    virtual std::vector<QWidget*> hidingAlternatives() { return {}; }

    // The client area of a page when the page control has its designed size.
    static constexpr QSize kDesign{555, 289};
    // Places the page's controls for a page area of `area` (the designed one
    // grown or shrunk with the window) in a window whose outer size is
    // `windowOuter`.
    void layOut(QSize area, QSize windowOuter);

Q_SIGNALS:
    void shown();

protected:
    // A control at its designed place, anchored to the page's edges.
    void place(QWidget* widget, const QRect& design, int anchors);
    // What anchoring alone cannot give, once every control is anchored.
    virtual void applyResizeFormulas(QSize /*windowOuter*/) {}
    void showEvent(QShowEvent* event) override;

    PageHost& host_;
    Dialogs& dialogs_;

private:
    struct Placement {
        QWidget* widget;
        QRect design;
        int anchors;
    };
    std::vector<Placement> placements_;
};

}  // namespace vorin
