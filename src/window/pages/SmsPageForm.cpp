#include "ui_SmsPage.h"
