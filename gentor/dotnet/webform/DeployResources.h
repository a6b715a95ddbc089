// Resource numbers of the deploy sequence's own texts (read by the resource compiler too).
#pragma once

#define DeployDebugSymbolQuestionId 277
#define DeployWarningCaptionId 278
