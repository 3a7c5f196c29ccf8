/*
 * Defines the page logging category, showing warnings and above by default.
 */
#include "PageLog.h"

Q_LOGGING_CATEGORY(lcPage, "miravel.page", QtWarningMsg)
