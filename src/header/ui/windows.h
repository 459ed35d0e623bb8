#pragma once
// The windows of the CU header pages, opened by name: the three frontespizio
// pages "bascu", "inter" and "quact" and the commitment print "ImpeCU".
namespace header {

void registerWindows();

}  // namespace header
