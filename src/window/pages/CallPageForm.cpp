#include "ui_CallPage.h"
