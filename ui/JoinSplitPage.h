#pragma once
// The Join/split page: the subtitle files of a film's consecutive parts joined
// on one time line, then saved as one file or cut into target parts that each
// start at zero. The joining and the cutting are the pure operations of
// joinsplit/; the page collects the files and the lengths in its two grids
// and drives the save dialogs.

#include <QLabel>

#include "core/Formats.h"
#include "core/LineList.h"
#include "ui/Page.h"
#include "ui/PartCountPanel.h"
#include "ui/StringGrid.h"

namespace vorin {

class Dialogs;
class MainWindow;

class JoinSplitPage : public Page {
    Q_OBJECT
public:
    enum class State {
        Empty = 0,       // no part open
        PartsOpened = 1,  // source parts joined, target parts not yet chosen
        TargetsSet = 2,  // target parts defined, ready to save
        Saved = 3,       // the target parts saved
    };
    // Where adding a part stands with the data of the last source part.
    enum class SourceData {
        NotAsked,  // the next "add part" asks for them first
        Asking,    // the movie data panel is up for them
        Given,     // written in the last source row: the next file can be opened
    };

    // `parent` is the page control: the page's controls take its font from the start.
    JoinSplitPage(MainWindow& window, Dialogs& dialogs, QWidget* parent);
    int stateRow() const override { return static_cast<int>(state); }

    StringGrid* sourceGrid;
    QLabel* arrow;
    StringGrid* targetGrid;
    PartCountPanel* partCountPanel;

    State state = State::Empty;
    SourceData sourceData = SourceData::NotAsked;
    int targetPartAsked = 0;  // the target part the movie data panel asks for
    LineList joinedLines;     // every source part on one time line
    LineList partToSave;      // the target part a save dialog is up for
    LineList openedPart;      // the part file read last
    SubtitleFormat partFormat = sfNone;       // of openedPart
    SubtitleFormat firstPartFormat = sfNone;  // of part 1, which every part must share

    void writeGridHeadings();
    void openFirstPart();
    void addPart();
    void showPartCountPanel();
    void confirmPartCount();
    void cancelPartCount();
    void saveParts();
    // The movie data panel confirmed or cancelled on this page.
    void confirmPartData();
    void cancelPartData();

private:
    MainWindow& window_;
    Dialogs& dialogs_;
};

}  // namespace vorin
