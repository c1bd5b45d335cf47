package tide.bridge;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Java objects that implement an interface by forwarding every call to a C++ handler. The
 * handler is known by an id; once the garbage collector has taken the proxy, the native side
 * is told to drop its handler.
 */
public final class NativeProxy {
    private static final Cleaner CLEANER = Cleaner.create();

    private NativeProxy() {}

    /** Called from C++: a new proxy for {@code iface} whose calls go to handler {@code id}. */
    public static Object create(Class<?> iface, long id) {
        Handler handler = new Handler(id, iface);
        Object proxy = Proxy.newProxyInstance(iface.getClassLoader(), new Class<?>[] {iface}, handler);
        CLEANER.register(proxy, new Release(id));
        return proxy;
    }

    private static native Object invoke0(long id, String method, Object[] args);

    private static native void release0(long id);

    private static final class Handler implements InvocationHandler {
        private final long id;
        private final Class<?> iface;

        Handler(long id, Class<?> iface) {
            this.id = id;
            this.iface = iface;
        }

        @Override
        public Object invoke(Object proxy, Method method, Object[] args) {
            // Object's own methods keep their identity meaning; only the interface goes native.
            if (method.getDeclaringClass() == Object.class) {
                switch (method.getName()) {
                    case "equals":
                        return proxy == args[0];
                    case "hashCode":
                        return System.identityHashCode(proxy);
                    default:
                        return iface.getSimpleName() + "@native" + id;
                }
            }
            return invoke0(id, method.getName(), args);
        }
    }

    // Holds only the id: a reference to the proxy here would keep it alive for ever.
    private static final class Release implements Runnable {
        private final long id;

        Release(long id) {
            this.id = id;
        }

        @Override
        public void run() {
            release0(id);
        }
    }
}
