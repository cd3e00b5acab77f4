#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers the window's pages and panels are built with: fonts, labels,
// entry fields, drop-down lists, glyph buttons and the grounds of the fields.

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRect>
#include <QStringList>

#include "ui/BitmapButton.h"

namespace vorin {

// A label at a place, sized to its text. Without a buddy an "&&" shows one "&".
QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int pixelSize = 0, bool bold = false);
// Gives a caption made by MakeLabel its accelerator, which leads to `field`.
void LeadTo(QLabel* caption, const char* text, QWidget* field);
// Arial at a character height in pixels.
QFont ArialFont(int pixelSize, bool bold = false);
void SetTextColour(QWidget* widget, const QColor& colour);

// The two grounds of an entry field in the movie data panel: the 3-D light
// colour, lighter than the button face, and the button face itself.
enum class FieldGround { ThreeDLight, ButtonFace };
void SetFieldBackground(QLineEdit* field, FieldGround ground);
QColor FieldGroundColour(const QPalette& palette, FieldGround ground);
void SetFieldActive(QLineEdit* field);  // enabled, 3-D light ground, black text

// A drop-down list that cannot be typed into, its items at a fixed height.
QComboBox* MakeList(QWidget* parent, const QRect& geometry, const QStringList& items, int itemHeight);
// An entry field with its accessible name.
QLineEdit* MakeField(QWidget* parent, const QRect& geometry, const char* accessibleName);
// A panel's button: caption, place and glyph.
BitmapButton* MakeButton(QWidget* parent, const char* caption, const QRect& geometry, const QPixmap& glyph);
QPixmap OkGlyph();
QPixmap CancelGlyph();

inline const QColor kNavy(0, 0, 128);
inline const QColor kBlack(0, 0, 0);

}  // namespace vorin
