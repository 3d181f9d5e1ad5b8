#include "ui_MainWindow.h"
