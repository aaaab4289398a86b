/*
 * Connects one request to libcurl and runs it. init points the body, header, file and progress
 * sinks at the request and response, sets the options shared by every kind and then those of the
 * request's kind. perform blocks while libcurl calls the static callbacks, which reach their data
 * only through those sinks. The sinks are members of this object, so it must stay in place, with
 * the request and response alive, until perform returns.
 */
#include "zidoda/CURLRaii.h"

#include <cstdio>
#include <cstring>

#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/MobCurlGlobal.h"

namespace {

// Storage URLs come from a server's answer: only web transfers, never file:// or
// other schemes, not even through a redirect.
constexpr const char* kAllowedProtocols = "http,https";

// A non-null pointer for an empty body, so libcurl never reads one from stdin.
constexpr char kNoBody[] = "";

}  // namespace

// curl_easy_init can return null; init and perform both test for that before using the handle.
CURLRaii::CURLRaii() : m_pCurl(curl_easy_init()) {}

// The handle goes first because libcurl holds the header list by pointer; freeing a null list is
// harmless.
CURLRaii::~CURLRaii() {
  if (m_pCurl) curl_easy_cleanup(m_pCurl);
  curl_slist_free_all(m_pHeaders);
}

// Keeps the first message, so a detailed text libcurl already put in the buffer wins over the
// general one. The constant false lets callers return the call directly.
bool CURLRaii::fail(const char* why) {
  if (m_szError[0] == '\0') std::snprintf(m_szError, sizeof m_szError, "%s", why);
  return false;
}

bool CURLRaii::init(CMobHttpRequest* request, CMobHttpResponse* response, const Settings& settings) {
  if (!m_pCurl) return fail("no transfer handle");
  if (!request || !response) return fail("no request");
  if (request->isCancelled()) return fail("the request was cancelled");
  if (!setCommon(request, response, settings)) return fail("a transfer option was refused");
  return setKind(request);
}

bool CURLRaii::setCommon(CMobHttpRequest* request, CMobHttpResponse* response, const Settings& settings) {
  // The limit covers the vector's whole size, not one chunk, as writeMemory subtracts what is
  // already stored.
  m_Body = {response->getResponseData(), CMobHttpTransport::BodyLimit(request)};
  m_Header = {response->getResponseHeader(), kMaxHeaderBytes};
  m_Progress = {request, false, settings.cancel};
  // The error buffer comes first so that libcurl can explain later failures. curl_easy_setopt is
  // variadic and reads these numbers as long, hence 1L and not 1. NOSIGNAL keeps libcurl's
  // timeouts from using signals, which are unsuitable on a worker thread.
  if (!set(CURLOPT_ERRORBUFFER, m_szError) || !set(CURLOPT_TIMEOUT, settings.readTimeout) ||
      !set(CURLOPT_CONNECTTIMEOUT, settings.connectTimeout) || !set(CURLOPT_SSL_VERIFYPEER, 1L) ||
      !set(CURLOPT_SSL_VERIFYHOST, 2L) || !set(CURLOPT_NOSIGNAL, 1L) ||
      !set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols) || !set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) ||
      !set(CURLOPT_MAXREDIRS, kMaxRedirects) ||
      // An announced length beyond the limit stops the transfer before the body.
      !set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_Body.limit)))
    return false;
  // libcurl copies string options, so this local may end before the transfer starts.
  const std::string caBundle = MobGetCaBundle();
  if (!caBundle.empty() && !set(CURLOPT_CAINFO, caBundle.c_str())) return false;
  for (const std::string& line : request->getHeaders()) {
    // A failed append returns null and leaves the old list intact, so m_pHeaders is replaced only
    // on success and the destructor can still free it.
    curl_slist* grown = curl_slist_append(m_pHeaders, line.c_str());
    if (!grown) return false;
    m_pHeaders = grown;
  }
  if (m_pHeaders && !set(CURLOPT_HTTPHEADER, m_pHeaders)) return false;
  // Progress runs for every kind so that a shutdown can stop a transfer under way.
  return set(CURLOPT_URL, request->getUrl()) && set(CURLOPT_WRITEFUNCTION, &CURLRaii::writeMemory) &&
         set(CURLOPT_WRITEDATA, &m_Body) && set(CURLOPT_HEADERFUNCTION, &CURLRaii::writeMemory) &&
         set(CURLOPT_HEADERDATA, &m_Header) && set(CURLOPT_NOPROGRESS, 0L) &&
         set(CURLOPT_XFERINFOFUNCTION, &CURLRaii::onProgress) && set(CURLOPT_XFERINFODATA, &m_Progress);
}

// The explicit size lets a body contain NUL bytes. libcurl keeps only the pointer to the data, so
// the bytes must not move or change until the transfer ends.
bool CURLRaii::setBody(CMobHttpRequest* request) {
  const std::vector<char>& body = request->getRequestData();
  return set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
         set(CURLOPT_POSTFIELDS, body.empty() ? kNoBody : body.data());
}

// Runs after setCommon, because a download overrides the memory sink chosen there. Redirects are
// followed for GET, DELETE and downloads, but not for POST or PUT.
bool CURLRaii::setKind(CMobHttpRequest* request) {
  bool ok = false;
  switch (request->getRequestType()) {
    case CMobHttpRequest::kMobHttpGet:
      ok = set(CURLOPT_FOLLOWLOCATION, 1L);
      break;
    case CMobHttpRequest::kMobHttpPost:
      ok = set(CURLOPT_POST, 1L) && setBody(request);
      break;
    case CMobHttpRequest::kMobHttpPut:
      // Setting the post fields makes libcurl send a POST; the custom word only replaces the
      // method name in the request line.
      ok = set(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(request);
      break;
    case CMobHttpRequest::kMobHttpDelete:
      ok = set(CURLOPT_CUSTOMREQUEST, "DELETE") && set(CURLOPT_FOLLOWLOCATION, 1L);
      break;
    case CMobHttpRequest::kMobHttpDownload:
      if (!request->getFile()) return fail("the download file could not be opened");
      m_File = {request, 0, static_cast<curl_off_t>(CMobHttpTransport::BodyLimit(request))};
      m_Progress.reports = true;
      ok = set(CURLOPT_WRITEFUNCTION, &CURLRaii::writeFile) && set(CURLOPT_WRITEDATA, &m_File) &&
           set(CURLOPT_FOLLOWLOCATION, 1L) && set(CURLOPT_MAXFILESIZE_LARGE, m_File.limit);
      break;
    default:
      return fail("unknown request kind");
  }
  return ok || fail("a transfer option was refused");
}

// A completed transfer with another status, say 404, returns false but still stores 404 in
// *responseCode.
bool CURLRaii::perform(int* responseCode) {
  if (!m_pCurl) return false;
  const CURLcode result = curl_easy_perform(m_pCurl);
  if (result != CURLE_OK) {
    // Used only when libcurl left no text of its own in the buffer.
    fail(curl_easy_strerror(result));
    return false;
  }
  // CURLINFO_RESPONSE_CODE writes a long, so the int cannot be passed directly.
  long code = 0;
  if (curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) return false;
  if (responseCode) *responseCode = static_cast<int>(code);
  return code == 200;
}

// Serves both body and headers. Returning a count other than the one offered makes libcurl abort
// with a write error.
std::size_t CURLRaii::writeMemory(char* data, std::size_t size, std::size_t count, void* sink) {
  auto* to = static_cast<MemorySink*>(sink);
  const std::size_t bytes = size * count;
  // Comparing with the room left avoids overflow in a sum. With a limit of 100 and 90 bytes
  // stored, 10 more fit and 11 are refused.
  if (bytes > to->limit - to->bytes->size()) return 0;  // too big: the transfer fails
  to->bytes->insert(to->bytes->end(), data, data + bytes);
  return bytes;
}

std::size_t CURLRaii::writeFile(char* data, std::size_t size, std::size_t count, void* sink) {
  auto* to = static_cast<FileSink*>(sink);
  const std::size_t bytes = size * count;
  // Beyond the limit nothing more is written and the transfer fails.
  if (static_cast<curl_off_t>(bytes) > to->limit - to->written) return 0;
  // With an item size of 1, fwrite returns bytes, so a short write, as on a full disk, returns too
  // small a count and stops the transfer.
  const std::size_t put = std::fwrite(data, 1, bytes, to->request->getFile());
  to->written += static_cast<curl_off_t>(put);
  return put;
}

// A non-zero result makes libcurl abort. It also calls this while no data arrives, so a stalled
// transfer can be stopped too.
int CURLRaii::onProgress(void* sink, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* progress = static_cast<ProgressSink*>(sink);
  // Shutdown or the request's own cancel stops the transfer.
  if ((progress->cancel && progress->cancel->load()) || progress->request->isCancelled()) return 1;
  // dlTotal is 0 while the length is unknown, so the receiver must not divide by it unchecked.
  if (progress->reports) progress->request->reportProgress(static_cast<double>(dlTotal), static_cast<double>(dlNow));
  return 0;
}
