#pragma once
#include "shell/selvatrix.h"

// "Pfad Löschen": deletes the files of one data folder and the folder.
void delete_path(Selvatrix& app);
