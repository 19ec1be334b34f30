/*
 * Turns an errno into words for the user by searching a fixed table from the top, with strerror
 * for codes it does not list.
 */
#include "platform/files/file_error_text.h"

#include <cerrno>
#include <cstring>

namespace plat {
namespace {

struct Reason {
    int systemError;
    const char* text;
};

// Each code has one row, so the order of rows does not change the result.
constexpr Reason kReasons[] = {
    {EACCES, "权限被拒绝"},
    {EPERM, "不允许这样操作"},
    {ENOENT, "此文件或目录不存在"},
    {ENOTDIR, "路径中有一段不是文件夹"},
    {EISDIR, "这是一个文件夹"},
    {EROFS, "文件系统是只读的"},
    {ENOSPC, "设备中已没有剩余空间"},
    {EDQUOT, "超出了磁盘配额"},
    {EFBIG, "文件太大"},
    {EMFILE, "打开的文件太多"},
    {ENFILE, "系统中打开的文件太多"},
    {ENAMETOOLONG, "文件名太长"},
    {ELOOP, "符号链接的层数太多"},
    {EIO, "输入/输出错误"},
    {ETXTBSY, "文件正在使用"},
    {EBUSY, "设备或资源忙"},
    {ENXIO, "没有这个设备或地址"},
    {ENODEV, "没有这个设备"},
};

}  // namespace

std::string fileErrorText(int systemError) {
    for (const Reason& reason : kReasons)
        if (reason.systemError == systemError) return reason.text;
    // strerror may reuse its buffer, so its text is copied into the string here.
    return std::string("系统错误（") + std::strerror(systemError) + "）";
}

}  // namespace plat
