// SPDX-License-Identifier: MIT
// The JNI side of the Java bridge: members found through java.lang.reflect, calls typed by what
// they return, text as UTF-16, and every Java exception turned into a JavaError after clearing it.
// Compiled to nothing where no jni.h was found.
#ifdef LONGHAUL_HAS_JNI

#include "engine/services/JniJavaBridge.h"

#include <string>
#include <utility>  // std::exchange
#include <vector>

namespace lh {
namespace {

// A local reference that goes when the scope ends. Every temporary of an operation is one, so a
// thousand presses of the share button leave no references behind, even when a step fails.
class Local {
public:
    // Takes over ref, which has to be a local reference of env's thread; null is allowed and means
    // there is nothing to delete.
    Local(JNIEnv& env, jobject ref) noexcept : env_(&env), ref_(ref) {}
    // The source is left null, so exactly one of the two objects deletes the reference.
    Local(Local&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    Local& operator=(Local&& other) noexcept {
        // Without this test a self-move would delete the reference that is meant to be kept.
        if (this != &other) {
            if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
    }

    jobject get() const noexcept { return ref_; }
    // The typed getters are unchecked casts of the same reference, so the caller has to know what
    // kind of object it holds. Ownership stays here.
    jclass cls() const noexcept { return static_cast<jclass>(ref_); }
    jstring str() const noexcept { return static_cast<jstring>(ref_); }
    jobjectArray array() const noexcept { return static_cast<jobjectArray>(ref_); }
    // Gives the reference up without deleting it; from then on the caller, usually a handle or a
    // Result, has to see that it is deleted.
    jobject release() noexcept { return std::exchange(ref_, nullptr); }

private:
    // A pointer rather than a reference, so that move assignment can replace it.
    JNIEnv* env_;
    jobject ref_;
};

// --- Text -------------------------------------------------------------------------------------

std::vector<jchar> toUtf16(std::string_view text) {
    // Catches overlong forms: C0 80 decodes to 0 with length 2, which is below 0x80 and so
    // refused. Entry 0 just pads the table, because length 0 is invalid before the lookup.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by sequence length
    std::vector<jchar> out;
    // One unit per byte is enough for every input: sequences of one to three bytes give one unit,
    // four bytes give two, and a bad byte gives one.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a sequence, that is a continuation byte (80 to BF)
        // or F8 and above.
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // Tested before the continuation bytes are read, so a sequence cut off by the end of the
        // text is not read past it.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For E2 82 AC the code goes from 0x02 to 0x82
            // to 0x20AC, the euro sign.
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, values beyond the end of Unicode, and surrogates, which are not
        // characters of their own in UTF-8.
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips one byte rather than the whole claimed length, so good text after a broken
            // lead survives: C3 41 becomes U+FFFD and then "A". A cut-off E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair. U+1F600 less 0x10000 is 0xF600; its top ten
            // bits are 0x3D and its low ten 0x200, which gives D83D DE00.
            code -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(code));
        }
        i += length;
    }
    return out;
}

// Expects a code up to 0x10FFFF that is not a surrogate; toUtf8 sees to both. The lead byte
// carries the top bits and each later byte six more: 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // U+1F600 comes out as F0 9F 98 80, the reverse of the four-byte case in toUtf16.
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string toUtf8(const std::vector<jchar>& units) {
    std::string out;
    // A starting size that fits ASCII exactly; other text makes the string grow.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // The bounds test comes before units[i + 1] is read, so a high surrogate at the very end
        // falls through to the lone surrogate case.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x3D shifted to 0xF400, plus 0x200, plus 0x10000, which is 0x1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low surrogate is used up here; without this step the loop would meet it again
            // and add a U+FFFD.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);  // a lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// The text of a Java String, or nothing if reading it failed (the exception is left pending).
std::string readString(JNIEnv& env, jstring text) {
    // Needs a non-null text and no pending exception. The length counts UTF-16 units, and the
    // region call copies them, so there is no buffer to give back to the VM.
    const jsize length = env.GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env.GetStringRegion(text, 0, length, units.data());
    // An empty result can also be a truly empty String, so callers look at the pending exception
    // to tell the two apart.
    if (env.ExceptionCheck()) return {};
    return toUtf8(units);
}

// --- Java exceptions --------------------------------------------------------------------------

// "java.lang.IllegalStateException: message (caused by …)", from the throwable and its causes.
// Never throws and never leaves an exception pending.
std::string describe(JNIEnv& env, jthrowable error) {
    constexpr const char* unknown = "a Java exception";
    // The caller must have cleared the exception it wants described, because JNI does not allow
    // calls such as FindClass while one is pending.
    Local throwable(env, env.FindClass("java/lang/Throwable"));
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return unknown;
    }
    const jmethodID toString = env.GetMethodID(throwable.cls(), "toString", "()Ljava/lang/String;");
    const jmethodID getCause = env.GetMethodID(throwable.cls(), "getCause", "()Ljava/lang/Throwable;");
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return unknown;
    }
    std::string text;
    int parts = 0;
    // A second reference of its own, so the loop can replace and delete it while the caller's
    // error stays valid.
    Local current(env, env.NewLocalRef(error));
    // The limit keeps messages short and also ends a chain of causes that loops back on itself.
    while (current.get() != nullptr && parts < 5) {
        Local line(env, env.CallObjectMethod(current.get(), toString));
        // toString() is Java code that may itself throw or return null; that part then reads "a
        // Java exception" and the walk goes on to the cause.
        const std::string part = !env.ExceptionCheck() && line.get() ? readString(env, line.str()) : unknown;
        // Drops whatever toString() or readString left pending, since getCause() must not be
        // called with an exception waiting.
        env.ExceptionClear();
        // Opens a bracket for each part but the first; they stay open until the loop is over.
        text += parts++ == 0 ? part : " (caused by " + part;
        Local cause(env, env.CallObjectMethod(current.get(), getCause));
        if (env.ExceptionCheck()) {
            env.ExceptionClear();
            break;
        }
        // A throwable that names itself as its cause would otherwise be listed again until the
        // limit.
        if (env.IsSameObject(cause.get(), current.get())) break;
        // Deletes the reference to the throwable just described and moves on to its cause; a null
        // cause ends the loop.
        current = std::move(cause);
    }
    // Closes the open brackets. Three parts give "A (caused by B (caused by C))", so two are
    // added.
    if (parts > 1) text.append(static_cast<std::size_t>(parts - 1), ')');
    return text;
}

// Raises JavaError when a Java exception is pending: the exception is cleared, and the message is
// what the bridge was doing (what()) followed by the exception's description.
template <class What> void check(JNIEnv& env, What&& what) {
    if (!env.ExceptionCheck()) return;
    // The throwable has to be fetched before it is cleared, and cleared before describe makes JNI
    // calls of its own.
    Local error(env, env.ExceptionOccurred());
    env.ExceptionClear();
    std::string description = describe(env, static_cast<jthrowable>(error.get()));
    throw JavaError(std::string(what()) + ": " + description);
}

// True when a Java exception of that class is pending; it stays pending.
bool pendingIs(JNIEnv& env, const char* exceptionClass) {
    // Lets callers tell "not found" from other failures before check clears the exception and
    // turns it into a JavaError.
    if (!env.ExceptionCheck()) return false;
    Local error(env, env.ExceptionOccurred());
    // Set aside for the moment, since FindClass and IsInstanceOf need a state without a pending
    // exception.
    env.ExceptionClear();
    Local cls(env, env.FindClass(exceptionClass));
    const bool is = !env.ExceptionCheck() && cls.get() && env.IsInstanceOf(error.get(), cls.cls());
    // Drops a failure of the class lookup itself, so that the caller's exception is the one put
    // back.
    env.ExceptionClear();
    // Makes the same throwable pending again, so a following check reports it with its own message
    // and causes.
    env.Throw(static_cast<jthrowable>(error.get()));
    return is;
}

// --- Reflection -------------------------------------------------------------------------------

// The members of java.lang.Class and java.lang.reflect the lookups use. Their ids stay valid for as
// long as the VM runs (system classes never unload), so they are found once per process.
struct Reflection {
    // reflection() fills these fields by position. They all have the same type, so the compiler
    // would not notice a swap: a new field has to go to the same place in both lists.
    jmethodID className;              // Class.getName()
    jmethodID classMethod;            // Class.getMethod(String, Class...)
    jmethodID classConstructor;       // Class.getConstructor(Class...)
    jmethodID classMethods;           // Class.getMethods()
    jmethodID classConstructors;      // Class.getConstructors()
    // Looked up on the interface Member, which java.lang.reflect.Method implements; JNI accepts an
    // interface's method id on an object that implements it.
    jmethodID memberName;             // Member.getName()
    jmethodID memberModifiers;        // Member.getModifiers()
    jmethodID methodParameters;       // Method.getParameterTypes()
    jmethodID methodReturnType;       // Method.getReturnType()
    jmethodID constructorParameters;  // Constructor.getParameterTypes()
    jmethodID objectToString;         // Object.toString()
};

jmethodID methodOf(JNIEnv& env, const char* cls, const char* name, const char* signature) {
    // This reference goes when the function returns, but the id remains usable because it depends
    // on the class staying loaded, not on the reference.
    Local found(env, env.FindClass(cls));
    check(env, [&] { return std::string("Java bridge: system class ") + cls + " missing"; });
    const jmethodID id = env.GetMethodID(found.cls(), name, signature);
    check(env, [&] { return std::string("Java bridge: system method ") + cls + "." + name + " missing"; });
    return id;
}

const Reflection& reflection(JNIEnv& env) {
    // Initialisation of a static local is thread-safe. If one lookup throws, nothing is kept, and
    // the next call tries the whole list again.
    static const Reflection found{
        methodOf(env, "java/lang/Class", "getName", "()Ljava/lang/String;"),
        methodOf(env, "java/lang/Class", "getMethod",
                 "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;"),
        methodOf(env, "java/lang/Class", "getConstructor", "([Ljava/lang/Class;)Ljava/lang/reflect/Constructor;"),
        methodOf(env, "java/lang/Class", "getMethods", "()[Ljava/lang/reflect/Method;"),
        methodOf(env, "java/lang/Class", "getConstructors", "()[Ljava/lang/reflect/Constructor;"),
        methodOf(env, "java/lang/reflect/Member", "getName", "()Ljava/lang/String;"),
        methodOf(env, "java/lang/reflect/Member", "getModifiers", "()I"),
        methodOf(env, "java/lang/reflect/Method", "getParameterTypes", "()[Ljava/lang/Class;"),
        methodOf(env, "java/lang/reflect/Method", "getReturnType", "()Ljava/lang/Class;"),
        methodOf(env, "java/lang/reflect/Constructor", "getParameterTypes", "()[Ljava/lang/Class;"),
        methodOf(env, "java/lang/Object", "toString", "()Ljava/lang/String;"),
    };
    return found;
}

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// The Java name of a class ("java.lang.String", "int"), or "?" if it cannot be read.
std::string nameOf(JNIEnv& env, jclass cls) {
    // An array class reads as "[I" or "[Ljava.lang.String;", which findMember and invoke then
    // treat as an object type.
    Local name(env, env.CallObjectMethod(cls, reflection(env).className));
    std::string text = !env.ExceptionCheck() && name.get() ? readString(env, name.str()) : "?";
    // Leaves no exception behind, so the name can be asked for in the middle of building an error
    // message.
    env.ExceptionClear();
    return text;
}

// The Java text of an object (its toString()), for messages; "?" if it cannot be read.
std::string textOf(JNIEnv& env, jobject object) {
    // For a reflected method this is its full declaration, which is why findMember uses it to list
    // the overloads it cannot choose between.
    Local text(env, env.CallObjectMethod(object, reflection(env).objectToString));
    std::string result = !env.ExceptionCheck() && text.get() ? readString(env, text.str()) : "?";
    env.ExceptionClear();
    return result;
}

Local newString(JNIEnv& env, std::string_view text) {
    const std::vector<jchar> units = toUtf16(text);
    // NewString takes UTF-16 with an explicit length, so a NUL inside the text does not end it, as
    // it would with NewStringUTF.
    Local made(env, env.NewString(units.data(), static_cast<jsize>(units.size())));
    check(env, [] { return "Java bridge: making a String"; });
    return made;
}

// The arguments of one call as JNI values, with the parameter types they stand for.
struct Arguments {
    // Object entries are borrowed: they point to references held by strings or by the caller's
    // handles, so both have to live until the Java call has returned.
    std::vector<jvalue> values;
    std::vector<Local> types;    // one class per argument
    std::vector<Local> strings;  // the Strings made for text arguments
    // Null until prepare has seen all the arguments and knows their types.
    Local typeArray;             // the same types as a Class[] for getMethod / getConstructor

    explicit Arguments(JNIEnv& env) : typeArray(env, nullptr) {}
};

// The member text serves error messages alone; the full signature is not available yet, because
// signatureOf needs the types collected here.
Arguments prepare(JNIEnv& env, JavaArgs args, const std::string& member) {
    Arguments prepared(env);
    prepared.values.reserve(args.size());
    prepared.types.reserve(args.size());
    // Raised before use, so messages count arguments from 1.
    int index = 0;
    for (const JavaArg& arg : args) {
        ++index;
        // Zeroed, so that a null text passes a Java null without further work.
        jvalue value{};
        switch (arg.kind()) {
            case JavaArg::Kind::String: {
                // The type is recorded even for a null text, so String overloads can still be
                // matched.
                prepared.types.push_back(Local(env, env.FindClass("java/lang/String")));
                check(env, [] { return "Java bridge: finding java.lang.String"; });
                if (!arg.isNullText()) {
                    prepared.strings.push_back(newString(env, arg.text()));
                    value.l = prepared.strings.back().get();
                }
                break;
            }
            case JavaArg::Kind::Object: {
                const jobject object = JniJavaBridge::ref(arg.object());
                // An object's type is read from the object itself, so without one there would be
                // nothing to choose an overload by.
                if (object == nullptr) {
                    throw JavaError(member + ": argument " + std::to_string(index) +
                                    " is an empty handle, whose Java type is unknown");
                }
                // The runtime class is often narrower than the parameter: an ArrayList passed for
                // a List fails the exact lookup and is matched by the search in findMember.
                prepared.types.push_back(Local(env, env.GetObjectClass(object)));
                value.l = object;
                break;
            }
            case JavaArg::Kind::Int: {
                Local boxed(env, env.FindClass("java/lang/Integer"));
                check(env, [] { return "Java bridge: finding java.lang.Integer"; });
                // FindClass cannot return int.class, so it is read from the static field
                // Integer.TYPE. With Integer.class the lookup would seek a parameter of the boxed
                // type.
                const jfieldID type = env.GetStaticFieldID(boxed.cls(), "TYPE", "Ljava/lang/Class;");
                check(env, [] { return "Java bridge: finding int.class"; });
                prepared.types.push_back(Local(env, env.GetStaticObjectField(boxed.cls(), type)));
                value.i = arg.number();
                break;
            }
        }
        prepared.values.push_back(value);
    }
    Local classClass(env, env.FindClass("java/lang/Class"));
    check(env, [] { return "Java bridge: finding java.lang.Class"; });
    // With no arguments this is an empty array, which getMethod and getConstructor take to mean no
    // parameters.
    Local array(env, env.NewObjectArray(static_cast<jsize>(args.size()), classClass.cls(), nullptr));
    check(env, [] { return "Java bridge: making a Class[]"; });
    for (std::size_t i = 0; i < prepared.types.size(); ++i) {
        env.SetObjectArrayElement(array.array(), static_cast<jsize>(i), prepared.types[i].get());
        check(env, [] { return "Java bridge: filling a Class[]"; });
    }
    prepared.typeArray = std::move(array);
    return prepared;
}

// "android.content.Intent.putExtra(java.lang.String, int)", for messages.
std::string signatureOf(JNIEnv& env, const std::string& owner, std::string_view member, const Arguments& args) {
    std::string text = owner;
    // Constructors have an empty member name, so they read as "java.lang.String(int)" with no dot.
    if (!member.empty()) text.append(".").append(member);
    text += '(';
    for (std::size_t i = 0; i < args.types.size(); ++i) {
        if (i > 0) text += ", ";
        text += nameOf(env, args.types[i].cls());
    }
    return text + ')';
}

// A constructor or method found for one call.
struct Member {
    jmethodID id = nullptr;
    std::string returnType;  // Java name: "void", "int", "java.lang.String"; empty for constructors
    bool isStatic = false;
};

// One public overload of the wanted name and arity that the arguments can be passed to.
struct Candidate {
    Local member;
    // Kept from the search so that asSpecific can compare overloads without asking Java for the
    // types again.
    Local parameters;  // Class[]
};

// True when every parameter of a can be passed to the same parameter of b (a is as specific).
bool asSpecific(JNIEnv& env, const Candidate& a, const Candidate& b, jsize count) {
    // Both candidates must have count parameters. (String) is as specific as (Object) but not the
    // other way round; with no parameters the answer is true.
    for (jsize i = 0; i < count; ++i) {
        Local pa(env, env.GetObjectArrayElement(a.parameters.array(), i));
        Local pb(env, env.GetObjectArrayElement(b.parameters.array(), i));
        check(env, [] { return "Java bridge: reading parameter types"; });
        if (!env.IsAssignableFrom(pa.cls(), pb.cls())) return false;
    }
    return true;
}

// Finds the public constructor (member empty) or method of cls for the arguments: an exact match
// of their types first, else the one most specific overload they can be passed to.
Member findMember(JNIEnv& env, jclass cls, std::string_view member, const Arguments& args,
                  const std::string& description) {
    const Reflection& r = reflection(env);
    const bool constructor = member.empty();
    // Ends up holding the reflected Method or Constructor, whichever of the two ways finds it.
    Local found(env, nullptr);
    if (constructor) {
        found = Local(env, env.CallObjectMethod(cls, r.classConstructor, args.typeArray.get()));
    } else {
        Local name = newString(env, member);
        found = Local(env, env.CallObjectMethod(cls, r.classMethod, name.get(), args.typeArray.get()));
    }
    // Having no exact match is normal and leads to the search below; any other exception stays
    // pending and is raised by the check.
    if (pendingIs(env, "java/lang/NoSuchMethodException")) env.ExceptionClear();
    check(env, [&] { return "looking up " + description; });

    if (found.get() == nullptr) {
        // getMethods also returns public methods inherited from superclasses and interfaces, while
        // getConstructors covers this class alone.
        Local all(env, env.CallObjectMethod(cls, constructor ? r.classConstructors : r.classMethods));
        check(env, [&] { return "looking up " + description; });
        const jsize count = env.GetArrayLength(all.array());
        const jsize arity = static_cast<jsize>(args.types.size());
        std::vector<Candidate> candidates;
        for (jsize i = 0; i < count; ++i) {
            Local each(env, env.GetObjectArrayElement(all.array(), i));
            check(env, [&] { return "looking up " + description; });
            if (!constructor) {
                Local name(env, env.CallObjectMethod(each.get(), r.memberName));
                check(env, [&] { return "looking up " + description; });
                const std::string eachName = readString(env, name.str());
                check(env, [&] { return "looking up " + description; });
                if (eachName != member) continue;
            }
            Local parameters(
                env, env.CallObjectMethod(each.get(), constructor ? r.constructorParameters : r.methodParameters));
            check(env, [&] { return "looking up " + description; });
            // A varargs method counts as having one array parameter here, so its extra arguments
            // cannot be passed one by one.
            if (env.GetArrayLength(parameters.array()) != arity) continue;
            bool fits = true;
            for (jsize k = 0; fits && k < arity; ++k) {
                Local parameter(env, env.GetObjectArrayElement(parameters.array(), k));
                check(env, [&] { return "looking up " + description; });
                // The direction matters: the argument's type must be assignable to the
                // parameter's. fits ends the loop at the first mismatch.
                fits = env.IsAssignableFrom(args.types[static_cast<std::size_t>(k)].cls(), parameter.cls());
            }
            // Only matches keep their references; those of the other members go at the end of each
            // pass, so a class with hundreds of methods does not pile them up.
            if (fits) candidates.push_back(Candidate{std::move(each), std::move(parameters)});
        }
        const Candidate* best = nullptr;
        for (const Candidate& c : candidates) {
            // For a String argument, f(CharSequence) beats f(Object). Between f(CharSequence) and
            // f(Comparable) neither is as specific as the other, so no candidate wins and the call
            // is ambiguous.
            bool mostSpecific = true;
            for (const Candidate& other : candidates) {
                if (&other != &c && !asSpecific(env, c, other, arity)) mostSpecific = false;
            }
            if (mostSpecific) {
                // If two candidates have the same parameter types, both pass the test and the
                // first one listed is taken. The pointer stays valid because the vector no longer
                // changes.
                best = &c;
                break;
            }
        }
        if (best == nullptr && candidates.empty()) throw JavaError(description + " not found");
        if (best == nullptr) {
            std::string list;
            for (const Candidate& c : candidates) list += (list.empty() ? "" : "; ") + textOf(env, c.member.get());
            throw JavaError(description + " is ambiguous between " + list);
        }
        // candidates and its references go at the end of this block, so the winner needs a
        // reference of its own.
        found = Local(env, env.NewLocalRef(best->member.get()));
    }

    Member result;
    // Turns the reflected member into an id for the ordinary JNI calls, which spares building a
    // JNI signature string.
    result.id = env.FromReflectedMethod(found.get());
    check(env, [&] { return "looking up " + description; });
    if (!constructor) {
        Local returnType(env, env.CallObjectMethod(found.get(), r.methodReturnType));
        check(env, [&] { return "looking up " + description; });
        // Kept as text because invoke picks the matching Call*Method by this name.
        result.returnType = nameOf(env, returnType.cls());
        // Public static is 0x0009, and masking it with 0x0008 leaves 8, so true. If the call
        // failed, the check after it throws before the value is used.
        result.isStatic = (env.CallIntMethod(found.get(), r.memberModifiers) & kStaticModifier) != 0;
        check(env, [&] { return "looking up " + description; });
    }
    return result;
}

bool isPrimitive(const std::string& type) {
    // "void" is in the list so that invoke refuses a void method when an object or a String is
    // wanted.
    for (const char* primitive : {"void", "boolean", "byte", "char", "short", "int", "long", "float", "double"}) {
        if (type == primitive) return true;
    }
    return false;
}

// Detaches, when its thread ends, a thread that the bridge attached to the VM.
struct ThreadDetacher {
    // Stays null on threads that were attached by someone else, so the destructor leaves those
    // alone.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
// One per thread, destroyed when that thread ends; env() sets its vm after attaching.
thread_local ThreadDetacher attachedHere;

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm, ActivityProvider activity) : vm_(vm), activity_(std::move(activity)) {
    if (vm_ == nullptr) throw JavaError("Java bridge: no Java VM");
}

JNIEnv& JniJavaBridge::env() {
    JNIEnv* env = nullptr;
    // Of the possible errors, a detached thread is the one that attaching can cure; others, such
    // as an unsupported JNI version, go on to the throw below.
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv** where the JDK's has void**, hence
        // the two forms. A daemon thread does not hold up the shutdown of the VM.
        status = vm_->AttachCurrentThreadAsDaemon(&env, nullptr);
#else
        status = vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
#endif
        // Set only after an attach made here, so that just these threads get detached at their
        // end.
        if (status == JNI_OK) attachedHere.vm = vm_;
    }
    if (status != JNI_OK || env == nullptr) {
        throw JavaError("Java bridge: this thread cannot use the Java VM (JNI error " + std::to_string(status) + ")");
    }
    return *env;
}

JavaClass JniJavaBridge::findClass(std::string_view name) {
    JNIEnv& e = env();
    std::string shown(name);
    // FindClass takes a C string, so a NUL would silently cut the name short and could find a
    // different class.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        throw JavaError("Java class name \"" + shown + "\" is not valid");
    }
    // Both spellings are accepted: JNI gets "android/content/Intent", while messages and the
    // handle get "android.content.Intent". A nested class needs its "$", because a dot there would
    // become a slash.
    std::string jniName(name);
    for (char& c : jniName) {
        if (c == '.') c = '/';
    }
    for (char& c : shown) {
        if (c == '/') c = '.';
    }
    Local found(e, e.FindClass(jniName.c_str()));
    // Must come before check, which clears the exception. A class that exists but fails to load is
    // reported differently from one that is missing.
    const bool missing = pendingIs(e, "java/lang/NoClassDefFoundError");
    check(e, [&] { return "Java class " + shown + (missing ? " not found" : " could not be loaded"); });
    // The handle takes over the local reference, and release() later deletes it. JNI ties such a
    // reference to the thread that made it.
    return JavaClass(*this, found.release(), std::move(shown));
}

JavaObject JniJavaBridge::newObject(const JavaClass& cls, JavaArgs args) {
    JNIEnv& e = env();
    if (cls.empty()) throw JavaError("Java bridge: new object of an empty class handle");
    const jclass type = static_cast<jclass>(ref(cls));
    // Has to live until NewObjectA returns, because it owns the Strings that the values point to.
    const Arguments prepared = prepare(e, args, "Java constructor " + cls.name());
    const std::string description = "Java constructor " + signatureOf(e, cls.name(), {}, prepared);
    // The empty member name is what makes findMember look among constructors.
    const Member constructor = findMember(e, type, {}, prepared, description);
    Local made(e, e.NewObjectA(type, constructor.id, prepared.values.data()));
    check(e, [&]() -> const std::string& { return description; });
    return JavaObject(*this, made.release());
}

std::string JniJavaBridge::staticString(const JavaClass& cls, std::string_view field) {
    JNIEnv& e = env();
    const std::string description = "Java static String field " + cls.name() + "." + std::string(field);
    if (cls.empty()) throw JavaError(description + ": the class handle is empty");
    const jclass type = static_cast<jclass>(ref(cls));
    const jfieldID id = e.GetStaticFieldID(type, std::string(field).c_str(), "Ljava/lang/String;");
    const bool missing = pendingIs(e, "java/lang/NoSuchFieldError");
    // The field is looked up with type String, so one of that name but another type also ends as
    // "not found".
    check(e, [&] { return description + (missing ? " not found" : ""); });
    Local value(e, e.GetStaticObjectField(type, id));
    check(e, [&]() -> const std::string& { return description; });
    // Unlike callString, which returns nullopt for a Java null, a null constant is treated as an
    // error.
    if (value.get() == nullptr) throw JavaError(description + " is null");
    std::string text = readString(e, value.str());
    check(e, [&]() -> const std::string& { return description; });
    return text;
}

JniJavaBridge::Result JniJavaBridge::invoke(const JavaObject& target, std::string_view method, JavaArgs args,
                                            Want want) {
    JNIEnv& e = env();
    if (target.empty()) { throw JavaError("Java method " + std::string(method) + " called on an empty handle"); }
    const jobject object = ref(target);
    Local cls(e, e.GetObjectClass(object));
    const std::string owner = nameOf(e, cls.cls());
    const Arguments prepared = prepare(e, args, "Java method " + owner + "." + std::string(method));
    const std::string description = "Java method " + signatureOf(e, owner, method, prepared);
    // An empty name would make findMember look for a constructor, so it is refused before the
    // lookup.
    if (method.empty()) throw JavaError(description + ": no method name");
    const Member found = findMember(e, cls.cls(), method, prepared, description);
    const std::string& type = found.returnType;
    // All the checks from here to the call come first, so a method of the wrong kind is refused
    // without having run.
    if (found.isStatic) throw JavaError(description + " is static, not a method of an object");
    if (want == Want::Int && type != "int") { throw JavaError(description + " returns " + type + ", not int"); }
    if ((want == Want::Object || want == Want::String) && isPrimitive(type)) {
        throw JavaError(description + " returns " + type + ", not an object");
    }

    const jvalue* values = prepared.values.data();
    Result result;
    // JNI requires the call to match the declared return type, even when the result is not wanted.
    // The primitive results other than int are dropped, since with those types only Want::Nothing
    // gets this far.
    if (type == "void") {
        e.CallVoidMethodA(object, found.id, values);
    } else if (type == "int") {
        result.number = e.CallIntMethodA(object, found.id, values);
    } else if (type == "boolean") {
        e.CallBooleanMethodA(object, found.id, values);
    } else if (type == "byte") {
        e.CallByteMethodA(object, found.id, values);
    } else if (type == "char") {
        e.CallCharMethodA(object, found.id, values);
    } else if (type == "short") {
        e.CallShortMethodA(object, found.id, values);
    } else if (type == "long") {
        e.CallLongMethodA(object, found.id, values);
    } else if (type == "float") {
        e.CallFloatMethodA(object, found.id, values);
    } else if (type == "double") {
        e.CallDoubleMethodA(object, found.id, values);
    } else {
        result.object = e.CallObjectMethodA(object, found.id, values);
    }
    // Owned before the check, so the reference is deleted if anything below throws.
    Local returned(e, result.object);
    check(e, [&]() -> const std::string& { return description; });
    if (want == Want::String && returned.get() != nullptr) {
        Local string(e, e.FindClass("java/lang/String"));
        check(e, [] { return "Java bridge: finding java.lang.String"; });
        // Tests the object itself, not the declared type, so a method declared to return Object or
        // CharSequence is fine as long as it returns a String.
        if (!e.IsInstanceOf(returned.get(), string.cls())) {
            Local actual(e, e.GetObjectClass(returned.get()));
            throw JavaError(description + " returned a " + nameOf(e, actual.cls()) + ", not a String");
        }
    }
    // For Want::Nothing the reference stays with returned and is deleted there; otherwise the
    // caller must take ownership of it.
    result.object = want == Want::Nothing ? nullptr : returned.release();
    return result;
}

void JniJavaBridge::call(const JavaObject& target, std::string_view method, JavaArgs args) {
    invoke(target, method, args, Want::Nothing);
}

JavaObject JniJavaBridge::callObject(const JavaObject& target, std::string_view method, JavaArgs args) {
    return JavaObject(*this, invoke(target, method, args, Want::Object).object);
}

std::optional<std::string> JniJavaBridge::callString(const JavaObject& target, std::string_view method, JavaArgs args) {
    JNIEnv& e = env();
    // Takes ownership of the reference that invoke released, so it is deleted once the text has
    // been copied.
    Local text(e, invoke(target, method, args, Want::String).object);
    // Keeps a Java null apart from an empty String, which comes back as an empty std::string.
    if (text.get() == nullptr) return std::nullopt;
    std::string result = readString(e, text.str());
    check(e, [&] { return "Java method " + std::string(method) + ": reading its String"; });
    return result;
}

std::int32_t JniJavaBridge::callInt(const JavaObject& target, std::string_view method, JavaArgs args) {
    return invoke(target, method, args, Want::Int).number;
}

JavaObject JniJavaBridge::activity() {
    JNIEnv& e = env();
    // An empty provider counts as having no activity. An exception raised in the provider is
    // reported by the check before null is considered.
    Local current(e, activity_ ? activity_(e) : nullptr);
    check(e, [] { return "Java bridge: getting the game's activity"; });
    if (current.get() == nullptr) throw JavaError("Java bridge: no activity is running the game");
    return JavaObject(*this, current.release());
}

void JniJavaBridge::release(void* ref) noexcept {
    JNIEnv* e = nullptr;
    // Asks the VM directly rather than through env(), which can throw and would attach a thread
    // just to delete a reference. On a thread unknown to the VM this does nothing.
    if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK && e != nullptr) {
        e->DeleteLocalRef(static_cast<jobject>(ref));
    }
}

}  // namespace lh

#endif  // LONGHAUL_HAS_JNI
