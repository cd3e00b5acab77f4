#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What a page asks of the window it stands in: the window's dialogs and
// message boxes, guarded operations, the progress bar, reading and saving
// subtitle files, the frame rate and the movie data panel, which stands on
// the window over every page. The window implements it; a page sees nothing
// else of the window.

#include <QString>
#include <cstdint>
#include <functional>

#include "core/LineList.h"
#include "core/format/Format.h"
#include "ui/SaveEncoding.h"

class QWidget;

namespace vorin {

class Dialogs;
class MovieDataPanel;
enum class MovieDataUse;

class PageHost {
public:
    virtual ~PageHost() = default;

    // The window, the parent of every dialog and message box a page shows.
    virtual QWidget* dialogParent() = 0;
    virtual Dialogs& dialogs() = 0;

    // Runs one operation the user started; running out of memory in it ends
    // it with an error box.
    virtual void guarded(const std::function<void()>& operation) = 0;
    // The page's state changed: the action buttons follow it.
    virtual void stateChanged() = 0;
    // Draws the window now, while the handler runs without the event loop.
    virtual void redraw() = 0;
    virtual void showProgress(std::int64_t position, std::int64_t total) = 0;
    virtual void endProgress() = 0;

    // A chosen subtitle file read whole, or saved in the encoding the window
    // saves in. A failure shows its error box with the reason and changes nothing.
    virtual bool readSubtitleFile(const QString& file, LineList& lines) = 0;
    virtual bool writeSubtitleFile(const LineList& lines, const QString& file) = 0;
    // The filter a save of lines in `format` is offered, and the filter the
    // save dialog is to remember from now on.
    virtual QString saveFilterFor(SubtitleFormat format) const = 0;
    virtual void rememberSaveFilter(const char* filter) = 0;
    // The encoding every save writes in, chosen in the views' context menus.
    virtual SaveEncoding& saveEncoding() = 0;

    // Frames per second given on the movie data panel; 0 = not given.
    virtual double frameRate() const = 0;
    virtual void setFrameRate(double rate) = 0;
    virtual MovieDataPanel& movieDataPanel() = 0;
    // The panel up for a frame rate, showing what a typed rate gives for
    // `lines`; or up for the data of part `partNumber`. Its OK and "Anuluj"
    // come back to the page's confirmMovieData() and cancelMovieData().
    virtual void askFrameRate(MovieDataUse use, const LineList& lines, SubtitleFormat format) = 0;
    virtual void askPartData(MovieDataUse use, int partNumber) = 0;
    // Reads the panel's frame-rate field; warns and gives false when it is no number.
    virtual bool readPanelFrameRate(double& rate) = 0;
    // The video the movie data panel measured last (chosen or dropped on it);
    // empty when none was.
    virtual QString measuredVideo() const = 0;
    virtual void closeMovieData() = 0;
};

}  // namespace vorin
