// Resource numbers of aspxtarget (read by the resource compiler too: defines only).
#pragma once

#define WebFormIconId 101
#define WebFormSheetCaptionId 103
