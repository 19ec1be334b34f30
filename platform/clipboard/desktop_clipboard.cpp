// The desktop's clipboard through Qt. Each block goes under its format name
// as a MIME type of its own; the text is the system's plain text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard/clipboard.h"
#include "platform/text/text.h"

namespace plat {
namespace {

// Null without an application object and also with one that is not a QGuiApplication, since the
// clipboard needs the latter.
QClipboard* desktop() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                         : nullptr;
}

// GBK with CR LF to the system's text, whose lines end in LF.
QString systemText(const std::string& gbk) {
    std::u16string text = fromGbk(gbk);
    std::u16string lf;
    lf.reserve(text.size());
    // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR or one at the
    // very end is kept.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) lf += text[i];
    return QString::fromStdU16String(lf);
}

// The system's text to GBK with CR LF.
std::string gbkText(const QString& text) {
    std::u16string crlf;
    const std::u16string in = text.toStdU16String();
    crlf.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Adds a CR only to an LF that has none, so "a\nb" becomes "a\r\nb" and an existing CR LF
        // is not doubled. The test for i == 0 guards the look back at in[i - 1].
        if (in[i] == u'\n' && (i == 0 || in[i - 1] != u'\r')) crlf += u'\r';
        crlf += in[i];
    }
    return toGbk(crlf);
}

class DesktopClipboard : public Clipboard {
  public:
    bool put(const std::vector<ClipBlock>& blocks, const std::optional<std::string>& text) override {
        QClipboard* board = desktop();
        if (!board) return false;
        // A fresh object for each put, so formats and text of the earlier content do not linger.
        // It has no owner until setMimeData takes it over, hence no delete here.
        auto* data = new QMimeData;
        for (const ClipBlock& b : blocks)
            data->setData(QString::fromStdString(b.format),
                          QByteArray(reinterpret_cast<const char*>(b.bytes.data()),
                                     static_cast<qsizetype>(b.bytes.size())));
        if (text) data->setText(systemText(*text));
        board->setMimeData(data);
        return true;
    }

    std::optional<std::vector<unsigned char>> block(const std::string& format) override {
        QClipboard* board = desktop();
        const QMimeData* data = board ? board->mimeData() : nullptr;
        const QString type = QString::fromStdString(format);
        // Asking hasFormat first tells a missing format (nullopt) from one held with no bytes (an
        // empty vector).
        if (!data || !data->hasFormat(type)) return std::nullopt;
        const QByteArray bytes = data->data(type);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    std::optional<std::string> text() override {
        QClipboard* board = desktop();
        const QMimeData* data = board ? board->mimeData() : nullptr;
        // An empty text that is present still comes back as a string; nullopt stands for no text
        // at all.
        if (!data || !data->hasText()) return std::nullopt;
        return gbkText(data->text());
    }
};

// Not owned: whoever installs a clipboard keeps it alive until it is taken out again.
Clipboard* installed = nullptr;

}  // namespace

Clipboard& clipboard() {
    static DesktopClipboard desktopClipboard;
    return installed ? *installed : desktopClipboard;
}

// The parameter hides the function clipboard() here, so the address taken is that of the given
// object. Nested scopes must end in reverse order, as each restores what it found.
ScopedClipboard::ScopedClipboard(Clipboard& clipboard) : previous_(installed) { installed = &clipboard; }

ScopedClipboard::~ScopedClipboard() { installed = previous_; }

}  // namespace plat
