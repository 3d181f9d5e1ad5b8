#include "ui_StartPage.h"
