#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Join/split page: the subtitle files of a film's consecutive parts joined
// on one time line, then saved as one file or cut into target parts that each
// start at zero. The joining and the cutting are the pure operations of
// joinsplit/; the page collects the files and each part's length, shows them
// in its two grids, and drives the save dialogs.

#include <QLabel>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/LineList.h"
#include "core/format/Format.h"
#include "ui/Page.h"
#include "ui/PartCountPanel.h"
#include "ui/StringGrid.h"

namespace vorin {

class JoinSplitPage : public Page {
    Q_OBJECT
public:
    enum class State {
        Empty = 0,        // no part open
        PartsOpened = 1,  // source parts joined, target parts not yet chosen
        TargetsSet = 2,   // target parts defined, ready to save
        Saved = 3,        // the target parts saved
    };
    // Where adding a part stands with the data of the last source part.
    enum class SourceData {
        NotAsked,  // the next "add part" asks for them first
        Asking,    // the movie data panel is up for them
        Given,     // written in the last source row: the next file can be opened
    };

    // A part's running time and frame count, as the movie data panel gave them.
    struct PartData {
        std::int32_t duration;  // milliseconds
        std::int32_t frames;
    };

    JoinSplitPage(PageHost& host, QWidget* parent);
    int stateRow() const override { return static_cast<int>(state); }
    void start(Operation operation) override;
    void openDroppedFiles(const QStringList& files) override { openPartFiles(files); }
    void confirmMovieData() override { confirmPartData(); }
    void cancelMovieData() override { cancelPartData(); }
    std::vector<QWidget*> tabOrder() const override;
    std::vector<QWidget*> hidingAlternatives() override;

    StringGrid* sourceGrid;
    QLabel* arrow;
    StringGrid* targetGrid;
    PartCountPanel* partCountPanel;

    State state = State::Empty;
    SourceData sourceData = SourceData::NotAsked;
    int targetPartAsked = 0;                                // the target part the movie data panel asks for
    LineList joinedLines;                                   // every source part on one time line
    LineList partToSave;                                    // the target part a save dialog is up for
    LineList openedPart;                                    // the part file read last
    SubtitleFormat partFormat = SubtitleFormat::None;       // of openedPart
    SubtitleFormat firstPartFormat = SubtitleFormat::None;  // of part 1, which every part must share
    QString firstPartPath;                                  // its folder is where the saves start
    // The data of each source part and each target part, by grid row - 1;
    // nothing for a part whose data were not given yet.
    std::vector<std::optional<PartData>> sourceParts;
    std::vector<std::optional<PartData>> targetParts;
    // Files given from outside that wait to be added as the next parts, in
    // order; while one waits, adding a part takes it instead of the dialog.
    QStringList queuedParts;

    void writeGridHeadings();
    void openFirstPart();
    // What the open dialog of part 1 goes on with; false when it was refused.
    bool openFirstPartFile(const QString& file);
    // Files given on the command line or dropped on the page: with no part
    // open the first becomes part 1; the others wait as the further parts,
    // each added as "add part" adds one, its data asked first.
    void openPartFiles(const QStringList& files);
    void addPart();
    void showPartCountPanel();
    void confirmPartCount();
    void cancelPartCount();
    void saveParts();
    // The movie data panel confirmed or cancelled on this page.
    void confirmPartData();
    void cancelPartData();

protected:
    void applyResizeFormulas(QSize windowOuter) override;
    void showEvent(QShowEvent* event) override;

private:
    void resetTargets();
    // The length of the parts before `count`: what a part is moved by, or
    // where a target part ends; nothing when a part's data are missing.
    std::optional<std::vector<std::int32_t>> lengthsOf(const std::vector<std::optional<PartData>>& parts,
                                                       std::size_t count) const;
};

}  // namespace vorin
