#include "ui_PhonePage.h"
