// The Correction page: a subtitle file's times moved by one offset. Its
// operations come with the time correction work; until then the action
// buttons that lead here start nothing.

#include "ui/OknoGlowne.h"

namespace vorin {

void TFOG::OpenCorrectionFile() {}
void TFOG::ShowShiftPanel() {}
void TFOG::SaveCorrectionResult() {}
void TFOG::BitBtn4Click() {}
void TFOG::BitBtn5Click() {}
void TFOG::ShiftMDVD() {}
void TFOG::OkKlatCorrection() {}
void TFOG::AnulKlatCorrection() {}

}  // namespace vorin
