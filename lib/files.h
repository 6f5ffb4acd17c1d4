// Files: file utilities, text files, file names and backup copies.
#pragma once

#include "lib/backup.h"
#include "lib/direntries.h"
#include "lib/filename.h"
#include "lib/fileutil.h"
#include "lib/textfile.h"
