// The bytes of a document file, read whole or saved through a temporary file,
// for both document formats. Names may use "/" or "\\" as separators.
#pragma once

#include <string>
#include <string_view>

// The file's bytes. Throws DocFileError naming the file when it is missing,
// is a folder, is no regular file or cannot be read.
std::string readDocFileBytes(const std::u16string& name);

// Replaces the file by the bytes; on failure (DocFileError naming the file)
// the old file stays whole.
void saveDocFileBytes(const std::u16string& name, std::string_view bytes);

// Why a FIFO, a device or a link to one is not opened as a document.
std::string notAFileText(const std::u16string& name);

// "无法读取文档“name”：" and the reason, the start of every read error.
std::string readErrorOf(const std::u16string& name, const std::string& reason);
