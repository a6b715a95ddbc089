// Resource numbers of the proxy wizard module (its texts are in ProxyTexts.h).
#pragma once

#define ProxyIconId 101
#define GeneralPageDialog 103
#define WebServicePageDialog 105
#define SelectionDialog 106
#define HelpMenuResource 109
