#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The movie data panel: the one place where the user gives the frame rate, or
// a film part's running time and frame count. It does not block the window:
// the window prepares and shows it for one use and returns; its confirm and
// cancel buttons finish the work for the page that opened it.

#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/LineList.h"
#include "core/format/Format.h"
#include "ui/BevelFrame.h"
#include "ui/InputPanel.h"
#include "ui/ReadableLabel.h"

namespace vorin {

struct VideoMeasure;

// What the panel is opened for.
enum class MovieDataUse { ConvertFrameRate, SourcePartData, TargetPartData, CorrectionFrameRate };

class MovieDataPanel : public InputPanel {
    Q_OBJECT
public:
    explicit MovieDataPanel(QWidget* parent);

    QLabel* heading;
    BevelFrame* frame;
    QLabel* durationCaption;
    QLabel* framesCaption;
    QLineEdit* duration;  // running time in milliseconds
    QLineEdit* frames;    // frame count
    QLabel* rateCaption;
    QLineEdit* rate;  // frames per second
    BitmapButton* readVideo;
    // What the typed rate gives, updated as the user types (rate uses only).
    ReadableLabel* evidence;

    // Heading, captions and fields as one use wants them; `partNumber` is the
    // part named in the heading of the part data uses.
    void prepare(MovieDataUse use, int partNumber);
    // The field the keyboard starts in for that use.
    QLineEdit* firstField(MovieDataUse use) const;
    // Values measured from a video file, shown in red for the user to
    // confirm: the frame rate for a rate use, the running time and frame
    // count for a part's data.
    void showMeasured(const VideoMeasure& measure);
    void showMeasuredPartData(const VideoMeasure& measure);
    // False when the measure gives no frame rate; the field then keeps its text.
    bool showMeasuredRate(const VideoMeasure& measure);

    // The subtitle text a frame rate is asked for: an MDVD text's rate line
    // is offered in the field, and its last subtitle's time at the typed rate
    // is shown beside it.
    void showRateEvidence(const LineList& lines, SubtitleFormat format);

    // The panel's focusable controls in their keyboard order.
    std::vector<QWidget*> tabOrder() const override;

private:
    void updateEvidence();

    bool rateUse_ = false;
    SubtitleFormat lastFormat_ = SubtitleFormat::None;
    std::optional<std::int64_t> lastStart_;    // in the format's own unit
    std::optional<std::int64_t> videoLength_;  // milliseconds of a measured video
};

}  // namespace vorin
