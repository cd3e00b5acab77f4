// The Join/split page: source parts joined on one time line, cut into target
// parts. Its operations come with the join and split work; until then the
// action buttons that lead here start nothing.

#include "ui/OknoGlowne.h"

namespace vorin {

void TFOG::WritePartGridHeadings() {}
void TFOG::OpenFirstPart() {}
void TFOG::AddPart() {}
void TFOG::ShowPartCountPanel() {}
void TFOG::SaveParts() {}
void TFOG::BitBtn6Click() {}
void TFOG::BitBtn7Click() {}
void TFOG::OkKlatPartData() {}
void TFOG::AnulKlatPartData() {}

}  // namespace vorin
