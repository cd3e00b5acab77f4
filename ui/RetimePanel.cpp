// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RetimePanel.h"

#include "ui/Controls.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

// A rate typed or picked from the common ones.
QComboBox* MakeRateList(QWidget* parent, const QRect& geometry, const char* accessibleName, const char* initial) {
    QStringList rates;
    for (const char* rate : texts::kCommonRates) rates << Tx(rate);
    // The common rates come from one shared table, so both lists of the panel offer the same
    // choices.
    QComboBox* list = MakeList(parent, geometry, rates, 17);
    // This has to come before the calls below: a combo box has no line edit until it is editable,
    // and lineEdit() would return null.
    list->setEditable(true);
    // Without this, pressing Enter on a typed rate would add it to the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setAccessibleName(Tx(accessibleName));
    // The field takes the keyboard and is what a screen reader names.
    list->lineEdit()->setAccessibleName(Tx(accessibleName));
    // In an editable list this sets the field's text directly, so the starting rate need not be
    // among the common ones.
    list->setCurrentText(Tx(initial));
    return list;
}

}  // namespace

RetimePanel::RetimePanel(QWidget* parent) : InputPanel(Bevel::Lowered, Bevel::Raised, texts::kNameRetimePanel, parent) {
    heading = MakeLabel(this, texts::kRetimeHeading, 16, 16);
    frame = new BevelFrame(QRect(16, 48, 337, 73), this);
    fromCaption = MakeLabel(this, texts::kRetimeFromCaption, 32, 56, 11);
    from = MakeRateList(this, QRect(32, 74, 120, 25), texts::kNameRetimeFrom, "23.976");
    toCaption = MakeLabel(this, texts::kRetimeToCaption, 200, 56, 11);
    to = MakeRateList(this, QRect(200, 74, 120, 25), texts::kNameRetimeTo, "25");
    // Each caption is tied to its own list, which must therefore already exist.
    LeadTo(fromCaption, texts::kRetimeFromCaption, from);
    LeadTo(toCaption, texts::kRetimeToCaption, to);
    hint = MakeLabel(this, texts::kRetimeHint, 24, 102, 10);
    makeConfirm(QRect(256, 136, 97, 32));
    makeCancel(QRect(17, 136, 96, 32));
}

// Cancel comes before confirm, following their places from left to right, although the constructor
// makes confirm first.
std::vector<QWidget*> RetimePanel::tabOrder() const { return {from, to, cancel, confirm}; }

}  // namespace vorin
