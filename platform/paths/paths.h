// The program's folders and files: read-only data, the per-user folder that
// takes what the program writes, and the desktop. Paths may use "/" or "\\".
#pragma once

#include <string>
#include <string_view>

class QString;

namespace plat {

// The path with every "\\" turned into "/".
std::u16string normalizePath(std::u16string_view path);

// The normalized path as Qt takes it.
QString qtPath(std::u16string_view path);

// dir + "/" + name, with separators normalized and no doubled "/".
std::u16string joinPath(std::u16string_view dir, std::u16string_view name);

// Read-only data: <exe dir>/../share/sorvela when installed, else the source
// tree's data folder.
std::u16string dataDir();

// Where the program writes: $SORVELA_HOME, else $XDG_DATA_HOME/sorvela, else
// ~/.local/share/sorvela. Created when missing.
std::u16string userDir();

// The path of a file in the user folder (name may hold sub-folders). When it
// is missing there, the data folder's copy is copied in first, writable by the
// user; without such a copy the path is returned all the same. A copy that
// fails (a full disk) leaves no file: the user is told once, and the copy is
// tried again at the next call.
std::u16string userFile(std::u16string_view name);

// The file to read for name: the user's (copied in first, as userFile does),
// or, while that copy cannot be made, the data folder's, which is read-only.
std::u16string userFileToRead(std::u16string_view name);

// The user's own songs: "歌曲" in the documents folder, where a file manager
// shows it, or in $SORVELA_HOME when that is set. Created when missing.
std::u16string songDir();

// The song folder of earlier versions, "歌曲" in the per-user data folder,
// when it holds anything and is not the song folder itself; "" otherwise.
// Songs kept there are offered beside the song folder, never moved.
std::u16string earlierSongDir();

// The desktop folder, or home when there is none.
std::u16string desktopDir();

// True for an existing regular file (not a folder); false for "".
bool fileExists(std::u16string_view path);

// True for an existing folder; false for "".
bool folderExists(std::u16string_view path);

// True for an existing entry that is neither a regular file nor a folder: a
// FIFO, a device or a socket, or a link to one. Reading one may never end.
bool specialFileExists(std::u16string_view path);

}  // namespace plat
