#include "ui_MonitorPage.h"
